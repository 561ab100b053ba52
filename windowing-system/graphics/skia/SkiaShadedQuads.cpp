#include "windowing-system/graphics/skia/SkiaShadedQuads.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include <skia/core/SkVertices.h>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaGpuPixelRule.h"
#include "windowing-system/graphics/skia/SkiaUniforms.h"

namespace harlix::graphics {

namespace {

using BatchVertex = NativeRenderCommandGraphicsOutput::BatchVertex;

struct QuadUniforms {
    float corner[CORNERS_PER_QUAD][2];
    float mode[CORNERS_PER_QUAD];
    float data1[CORNERS_PER_QUAD][4];
    float data5[CORNERS_PER_QUAD][4];
    // Blue, green, red and alpha, as the vertex words hold them in memory.
    float fill[CORNERS_PER_QUAD][4];
    float stroke[CORNERS_PER_QUAD][4];
};

using StoredColour = std::array<float, 4>;

StoredColour storedColour(uint32_t argb) {
    StoredColour stored;
    for (int byte = 0; byte < 4; ++byte) {
        stored[byte] = static_cast<float>((argb >> (8 * byte)) & 0xFF) / 255.0f;
    }
    return stored;
}

using Quad = std::array<BatchVertex, CORNERS_PER_QUAD>;

// The shader of a quad whose vertices differ in more than their position.
sk_sp<SkShader> interpolatingQuadShader(SkRuntimeEffect& effect, const Quad& quad,
                                        const MeshColorAdjustment& adjustment) {
    QuadUniforms values{};
    for (size_t v = 0; v < CORNERS_PER_QUAD; ++v) {
        values.corner[v][0] = quad[v].x;
        values.corner[v][1] = quad[v].y;
        values.mode[v] = quad[v].mode;
        std::copy_n(quad[v].data1, 4, values.data1[v]);
        std::copy_n(quad[v].data5, 4, values.data5[v]);
        std::ranges::copy(storedColour(quad[v].fill), values.fill[v]);
        std::ranges::copy(storedColour(quad[v].stroke), values.stroke[v]);
    }
    return effect.makeShader(SkiaUniforms(effect)
                                     .set("blacklevel", adjustment.blacklevel)
                                     .set("midtones", adjustment.midtones)
                                     .set("corner", values.corner)
                                     .set("mode", values.mode)
                                     .set("data1", values.data1)
                                     .set("data5", values.data5)
                                     .set("fill", values.fill)
                                     .set("stroke", values.stroke)
                                     .take(),
                             {});
}

// The shader of a quad whose vertices differ in their position only; null
// when its mode draws nothing.
sk_sp<SkShader> flatQuadShader(const BatchVertex& vertex, const MeshColorAdjustment& adjustment) {
    // As the shader's int(mode) truncates; NaN and the far out draw nothing.
    if (!(vertex.mode > -1 && vertex.mode < BATCH_QUAD_MODES)) {
        return nullptr;
    }
    SkRuntimeEffect* effect = flatBatchQuadEffect(static_cast<size_t>(vertex.mode));
    if (effect == nullptr) {
        return nullptr;
    }
    return effect->makeShader(SkiaUniforms(*effect)
                                      .set("blacklevel", adjustment.blacklevel)
                                      .set("midtones", adjustment.midtones)
                                      .set("data1", vertex.data1)
                                      .set("data5", vertex.data5)
                                      .set("fill", storedColour(vertex.fill))
                                      .set("stroke", storedColour(vertex.stroke))
                                      .take(),
                              {});
}

// Whether the vertices agree in everything but their position.
bool isFlat(const Quad& quad) {
    return std::all_of(quad.begin() + 1, quad.end(), [&first = quad[0]](const BatchVertex& v) {
        return v.mode == first.mode && std::ranges::equal(v.data1, first.data1) &&
               std::ranges::equal(v.data5, first.data5) && v.fill == first.fill && v.stroke == first.stroke;
    });
}

bool isTransparent(const Quad& quad) {
    return std::all_of(quad.begin(), quad.end(),
                       [](const BatchVertex& v) { return (v.fill >> 24) == 0 && (v.stroke >> 24) == 0; });
}

// The pixels the quad's triangles (0, 1, 2) and (2, 1, 3) cover on the GPU,
// when they make up an axis-aligned rectangle: its corners 0 and 3 lie
// opposite, and so do 1 and 2, with sides along the axes.
std::optional<SkRect> onGpuPixels(const GpuPixelRule& gpuPixels, const Quad& quad) {
    const bool rowsFirst = quad[0].x == quad[2].x && quad[1].x == quad[3].x && quad[0].y == quad[1].y &&
                           quad[2].y == quad[3].y;
    const bool columnsFirst = quad[0].x == quad[1].x && quad[2].x == quad[3].x && quad[0].y == quad[2].y &&
                              quad[1].y == quad[3].y;
    if (!rowsFirst && !columnsFirst) {
        return std::nullopt;
    }
    return gpuPixels.rectangleOnGpuPixels(SkRect::MakeLTRB(quad[0].x, quad[0].y, quad[3].x, quad[3].y));
}

}  // namespace

// Each quad's two triangles, shaded per pixel as the batch mesh would shade them.
void shadeBatchQuadsOneByOne(SkCanvas& canvas, const uint8_t* data, uint64_t quadCount,
                             const MeshColorAdjustment& adjustment) {
    SkRuntimeEffect* interpolating = batchQuadEffect();
    static const uint16_t INDICES[INDICES_PER_QUAD] = {0, 1, 2, 2, 1, 3};
    const GpuPixelRule gpuPixels(canvas.getLocalToDeviceAs3x3());
    SkPaint paint;
    for (uint64_t q = 0; q < quadCount; ++q) {
        // The caller's memory need not be aligned for floats.
        Quad quad;
        std::memcpy(quad.data(), data + q * NativeRenderCommandGraphicsOutput::BATCH_QUAD_BYTES, sizeof quad);
        if (isTransparent(quad)) {
            continue;
        }
        sk_sp<SkShader> shader;
        if (isFlat(quad)) {
            shader = flatQuadShader(quad[0], adjustment);
        } else if (interpolating != nullptr) {
            shader = interpolatingQuadShader(*interpolating, quad, adjustment);
        }
        if (!shader) {
            continue;
        }
        paint.setShader(std::move(shader));
        if (const std::optional<SkRect> pixels = onGpuPixels(gpuPixels, quad)) {
            canvas.drawRect(*pixels, paint);
            continue;
        }
        SkPoint corners[CORNERS_PER_QUAD];
        for (size_t v = 0; v < CORNERS_PER_QUAD; ++v) {
            corners[v] = {quad[v].x, quad[v].y};
        }
        canvas.drawVertices(SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, CORNERS_PER_QUAD, corners,
                                                 nullptr, nullptr, INDICES_PER_QUAD, INDICES),
                            SkBlendMode::kSrcOver, paint);
    }
}

}  // namespace harlix::graphics
