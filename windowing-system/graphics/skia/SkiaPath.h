#pragma once

#include <skia/core/SkPath.h>

#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

namespace harlix::graphics {

// A copy of an output's path, made by copyPath and appended by appendPath.
class SkiaPath final : public NativeRenderCommandPath {
public:
    explicit SkiaPath(SkPath path) : path(std::move(path)) {}
    const SkPath& getPath() const { return path; }

private:
    SkPath path;
};

}  // namespace harlix::graphics
