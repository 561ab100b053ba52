#pragma once

#include "windowing-system/graphics/core/NativeRenderCommandTypes.h"

namespace harlix::graphics {

class NativeRenderCommandExecutor;

// Everything a render-command stream names by a 32-bit id. A resource belongs
// to whoever made it until it is registered with an executor, and to the
// executor from then on.
class NativeRenderCommandResource {
public:
    NativeRenderCommandResource() = default;
    NativeRenderCommandResource(const NativeRenderCommandResource&) = delete;
    NativeRenderCommandResource& operator=(const NativeRenderCommandResource&) = delete;
    virtual ~NativeRenderCommandResource() = default;

    // Called by the registry just before it replaces or deletes the resource
    // (not when the executor itself goes).
    virtual void beforeDelete() {}
    // The resource the id stands for: this one, unless it stands in for another.
    virtual NativeRenderCommandResource* getResource() { return this; }
    // Called by the registry when the resource is registered.
    virtual void setExecutor(NativeRenderCommandExecutor* owner) { executor = owner; }

    NativeRenderCommandExecutor* getExecutor() const { return executor; }

protected:
    NativeRenderCommandExecutor* executor = nullptr;
};

// The kinds that commands and outputs ask for; each backend's output casts
// them to its own classes.
class NativeRenderCommandPath : public NativeRenderCommandResource {};
class NativeRenderCommandFontFace : public NativeRenderCommandResource {};
class NativeRenderCommandScaledFont : public NativeRenderCommandResource {};
class NativeRenderCommandPattern : public NativeRenderCommandResource {};

class NativeRenderCommandGradientPattern : public NativeRenderCommandPattern {
public:
    virtual void addColorStop(double offset, const NativeRenderCommandColor& colour) = 0;
};

class NativeRenderCommandMeshPattern : public NativeRenderCommandPattern {
public:
    virtual void beginPatch() = 0;
    virtual void endPatch() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void setCornerColor(int corner, const NativeRenderCommandColor& colour) = 0;
};

// Told when a task that named it has finished (render command 66).
class NativeRenderCommandAsyncListener : public NativeRenderCommandResource {
public:
    virtual void taskCompleted() = 0;
};

}  // namespace harlix::graphics
