#include "graphics/NullGraphicsOutput.h"

namespace harlix::testing {

namespace {

class NullGradient : public graphics::NativeRenderCommandGradientPattern {
public:
    void addColorStop(double, const graphics::NativeRenderCommandColor&) override {}
};

class NullMesh : public graphics::NativeRenderCommandMeshPattern {
public:
    void beginPatch() override {}
    void endPatch() override {}
    void moveTo(double, double) override {}
    void lineTo(double, double) override {}
    void curveTo(double, double, double, double, double, double) override {}
    void setCornerColor(int, const graphics::NativeRenderCommandColor&) override {}
};

}  // namespace

graphics::NativeRenderCommandGradientPattern* NullGraphicsOutput::createLinearGradient(double, double, double,
                                                                                       double) {
    return new NullGradient();
}

graphics::NativeRenderCommandGradientPattern* NullGraphicsOutput::createRadialGradient(double, double, double,
                                                                                       double, double,
                                                                                       double) {
    return new NullGradient();
}

graphics::NativeRenderCommandMeshPattern* NullGraphicsOutput::createMeshPattern() {
    return new NullMesh();
}

void NullGraphicsOutput::paintWaveform(long long, long long, int width, int, int oversampling,
                                       base::core::MemoryInputStream& stream) {
    stream.readBool();
    for (int column = 0; column < width; ++column) {
        if (stream.readBool()) {
            stream.skipBytes(4 + 2 * static_cast<unsigned long>(oversampling));
        }
    }
}

}  // namespace harlix::testing
