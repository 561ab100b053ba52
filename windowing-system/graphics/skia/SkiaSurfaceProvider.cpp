#include "windowing-system/graphics/skia/SkiaSurfaceProvider.h"

#include <algorithm>

#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

namespace harlix::graphics {

SkiaSurfaceProvider::~SkiaSurfaceProvider() {
    for (SkiaGraphicsOutput* output : outputs) {
        output->detachFromProvider();
    }
}

void SkiaSurfaceProvider::copyAttachment(const SkiaSurfaceProvider& other) {
    attachedOutput = other.attachedOutput;
    savedSaveCount = other.savedSaveCount;
}

void SkiaSurfaceProvider::attach(SkiaGraphicsOutput* output, int32_t saveCount) {
    attachedOutput = output;
    savedSaveCount = saveCount;
    outputs.push_back(output);
}

void SkiaSurfaceProvider::forget(SkiaGraphicsOutput* output) {
    std::erase(outputs, output);
    if (attachedOutput == output) {
        attachedOutput = nullptr;
        savedSaveCount = 0;
    }
}

}  // namespace harlix::graphics
