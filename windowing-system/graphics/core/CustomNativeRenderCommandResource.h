#pragma once

#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

namespace harlix::graphics {

// The base of resources that graphics extensions define. Java binds a class
// id to the class name (render command 81), creates instances (82) and calls
// numbered methods on them (83); the resource reads its own operands.
class CustomNativeRenderCommandResource : public NativeRenderCommandResource {
public:
    // Leaves the executor's begin-frame list when it asked to be on it.
    void beforeDelete() override;
    // Reads the creation operands, once, before the resource is registered.
    virtual void init(CustomCommandParameters&) {}
    // Ends the process; subclasses handle their method ids and call this for the others.
    virtual void invokeMethod(int methodId, CustomCommandParameters& parameters);
    // Must give the same answer for the life of the resource.
    virtual bool wantsBeginFrameNotification() const { return false; }
    // Called before every command stream while the resource wants it.
    virtual void beginFrame() {}
};

}  // namespace harlix::graphics
