#pragma once

#include <vector>

namespace harlix::graphics {

class NativeRenderCommandExecutor;

// A named extension that registers custom resource classes with every
// executor before its first stream. Extensions are static objects that live
// for the whole process and join the process-wide list as they are built.
class GraphicsExtension {
public:
    // The name is not copied.
    explicit GraphicsExtension(const char* name);
    GraphicsExtension(const GraphicsExtension&) = delete;
    GraphicsExtension& operator=(const GraphicsExtension&) = delete;
    virtual ~GraphicsExtension() = default;

    virtual void registerExtension(NativeRenderCommandExecutor* executor) = 0;

    const char* getName() const { return name; }

    // Every extension of the process, in construction order.
    static std::vector<GraphicsExtension*>& getAllExtensions();

private:
    const char* name;
};

}  // namespace harlix::graphics
