// The Skia output's batches: the rectangles of render command 62 and the
// quads of render command 84. Large batches are meshes on the GPU; a canvas
// in memory draws no meshes, so there the same vertices are drawn as vertex
// lists (rectangles) or one shaded quad at a time (batched quads).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <skia/core/SkBlender.h>
#include <skia/core/SkMesh.h>
#include <skia/core/SkVertices.h>

#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaMeshShaders.h"
#include "windowing-system/graphics/skia/SkiaUniforms.h"

namespace harlix::graphics {

namespace {

using BatchVertex = NativeRenderCommandGraphicsOutput::BatchVertex;

// Up to this many rectangles are drawn one by one, from it on as meshes.
constexpr size_t FIRST_MESH_BATCH = 32;
// The most quads one batch block may draw: sixteen meshes. A quad count read
// from a stream must not size memory unchecked.
constexpr uint64_t MAX_BATCH_QUADS = 16 * MESH_RUN_QUADS;
constexpr size_t CORNERS_PER_QUAD = 4;
constexpr size_t INDICES_PER_QUAD = 6;

// Quad q is the triangles (4q, 4q+1, 4q+2) and (4q+2, 4q+1, 4q+3).
std::vector<uint16_t> quadIndices(size_t quadCount) {
    std::vector<uint16_t> indices;
    indices.reserve(quadCount * INDICES_PER_QUAD);
    for (size_t q = 0; q < quadCount; ++q) {
        const auto first = static_cast<uint16_t>(CORNERS_PER_QUAD * q);
        for (uint16_t corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<uint16_t>(first + corner));
        }
    }
    return indices;
}

// Calls draw(first, count) for each run of at most MESH_RUN_QUADS quads, in order.
template <class DrawRun>
void forEachRun(size_t quadCount, DrawRun draw) {
    for (size_t first = 0; first < quadCount; first += MESH_RUN_QUADS) {
        draw(first, std::min(MESH_RUN_QUADS, quadCount - first));
    }
}

sk_sp<const SkData> meshUniforms(const SkMeshSpecification* specification, MeshColorAdjustment adjustment) {
    if (specification == nullptr) {
        return nullptr;
    }
    return SkiaUniforms(*specification)
            .set("blacklevel", adjustment.blacklevel)
            .set("midtones", adjustment.midtones)
            .take();
}

// The mesh of count quads whose vertices start at vertices, or its error text.
SkMesh::Result quadMesh(SkMeshSpecification* specification, size_t vertexBytes, const void* vertices,
                        size_t count, const std::vector<uint16_t>& indices, const sk_sp<const SkData>& uniforms,
                        const SkRect& bounds) {
    const size_t vertexCount = count * CORNERS_PER_QUAD;
    return SkMesh::MakeIndexed(sk_ref_sp(specification), SkMesh::Mode::kTriangles,
                               SkMeshes::MakeVertexBuffer(vertices, vertexCount * vertexBytes), vertexCount, 0,
                               SkMeshes::MakeIndexBuffer(indices.data(), count * INDICES_PER_QUAD * 2),
                               count * INDICES_PER_QUAD, 0, uniforms, {}, bounds);
}

// The mesh colours as they are, whatever the paint's colour.
void drawMeshKeepingItsColours(SkCanvas& canvas, const SkMesh& mesh) {
    static const sk_sp<SkBlender> MESH_COLOURS = SkBlender::Mode(SkBlendMode::kDst);
    canvas.drawMesh(mesh, MESH_COLOURS, SkPaint());
}

// A channel byte through the colour adjustment, as the mesh program's output
// would be stored.
uint32_t adjustedByteRounded(uint32_t byte, const MeshColorAdjustment& adjustment) {
    const float c = NativeRenderCommandGraphicsOutput::adjustColorChannel(
            static_cast<float>(byte / 255.0), adjustment.midtones, adjustment.blacklevel);
    return static_cast<uint32_t>(std::lround(c * 255));
}

SkColor adjustedForMesh(uint32_t argb, const MeshColorAdjustment& adjustment) {
    if (adjustment.blacklevel == 0 && adjustment.midtones == 0) {
        return argb;
    }
    return SkColorSetARGB(argb >> 24, adjustedByteRounded((argb >> 16) & 0xFF, adjustment),
                          adjustedByteRounded((argb >> 8) & 0xFF, adjustment),
                          adjustedByteRounded(argb & 0xFF, adjustment));
}

void fillRectangleMeshes(SkCanvas& canvas, const std::vector<FillRect>& rectangles,
                         const MeshColorAdjustment& adjustment) {
    SkMeshSpecification* specification = fillRectanglesMeshSpecification();
    const size_t runLength = std::min(rectangles.size(), MESH_RUN_QUADS);
    std::vector<FillRectVertex> vertices(runLength * CORNERS_PER_QUAD);
    const std::vector<uint16_t> indices = quadIndices(runLength);
    const sk_sp<const SkData> uniforms = meshUniforms(specification, adjustment);
    const SkRect bounds = canvas.getLocalClipBounds();
    forEachRun(rectangles.size(), [&](size_t first, size_t count) {
        FillRectVertex* corner = vertices.data();
        for (size_t i = first; i < first + count; ++i) {
            const FillRect& r = rectangles[i];
            *corner++ = {r.left, r.top, r.argb};
            *corner++ = {r.right, r.top, r.argb};
            *corner++ = {r.left, r.bottom, r.argb};
            *corner++ = {r.right, r.bottom, r.argb};
        }
        const SkMesh::Result mesh = quadMesh(specification, sizeof(FillRectVertex), vertices.data(), count,
                                             indices, uniforms, bounds);
        if (!mesh.mesh.isValid()) {
            std::printf("Mesh creation failed: %s\n", mesh.error.c_str());
            std::fflush(stdout);
            return;
        }
        drawMeshKeepingItsColours(canvas, mesh.mesh);
    });
}

// The mesh path's triangles as vertex lists, each corner in its rectangle's
// adjusted colour: the same pixel centres are covered.
void fillRectangleVertexLists(SkCanvas& canvas, const std::vector<FillRect>& rectangles,
                              const MeshColorAdjustment& adjustment) {
    const std::vector<uint16_t> indices = quadIndices(std::min(rectangles.size(), MESH_RUN_QUADS));
    const SkPaint paint;
    forEachRun(rectangles.size(), [&](size_t first, size_t count) {
        SkVertices::Builder builder(SkVertices::kTriangles_VertexMode,
                                    static_cast<int>(count * CORNERS_PER_QUAD),
                                    static_cast<int>(count * INDICES_PER_QUAD), SkVertices::kHasColors_BuilderFlag);
        SkPoint* position = builder.positions();
        SkColor* colour = builder.colors();
        for (size_t i = first; i < first + count; ++i) {
            const FillRect& r = rectangles[i];
            *position++ = {r.left, r.top};
            *position++ = {r.right, r.top};
            *position++ = {r.left, r.bottom};
            *position++ = {r.right, r.bottom};
            colour = std::fill_n(colour, CORNERS_PER_QUAD, adjustedForMesh(r.argb, adjustment));
        }
        std::copy_n(indices.data(), count * INDICES_PER_QUAD, builder.indices());
        // Without a shader the vertex colours are drawn as they are.
        canvas.drawVertices(builder.detach(), SkBlendMode::kDst, paint);
    });
}

// A channel byte through the adjustment of the rectangles drawn one by one.
uint32_t adjustedByteTruncated(uint32_t byte, const NativeRenderCommandGraphicsOutput& output) {
    return static_cast<uint32_t>(output.adjustColorChannel(static_cast<float>(byte / 255.0)) * 255);
}

struct QuadUniforms {
    float corner[CORNERS_PER_QUAD][2];
    float mode[CORNERS_PER_QUAD];
    float data1[CORNERS_PER_QUAD][4];
    float data5[CORNERS_PER_QUAD][4];
    // Blue, green, red and alpha, as the vertex words hold them in memory.
    float fill[CORNERS_PER_QUAD][4];
    float stroke[CORNERS_PER_QUAD][4];
};

void storeColour(uint32_t argb, float (&stored)[4]) {
    for (int byte = 0; byte < 4; ++byte) {
        stored[byte] = static_cast<float>((argb >> (8 * byte)) & 0xFF) / 255.0f;
    }
}

QuadUniforms quadUniforms(const BatchVertex (&quad)[CORNERS_PER_QUAD]) {
    QuadUniforms uniforms{};
    for (size_t v = 0; v < CORNERS_PER_QUAD; ++v) {
        uniforms.corner[v][0] = quad[v].x;
        uniforms.corner[v][1] = quad[v].y;
        uniforms.mode[v] = quad[v].mode;
        std::copy_n(quad[v].data1, 4, uniforms.data1[v]);
        std::copy_n(quad[v].data5, 4, uniforms.data5[v]);
        storeColour(quad[v].fill, uniforms.fill[v]);
        storeColour(quad[v].stroke, uniforms.stroke[v]);
    }
    return uniforms;
}

bool isTransparent(const BatchVertex (&quad)[CORNERS_PER_QUAD]) {
    return std::all_of(quad, quad + CORNERS_PER_QUAD,
                       [](const BatchVertex& v) { return (v.fill >> 24) == 0 && (v.stroke >> 24) == 0; });
}

// Each quad's two triangles, shaded per pixel as the batch mesh would shade them.
void drawQuadsOneByOne(SkCanvas& canvas, const uint8_t* data, uint64_t quadCount,
                       const MeshColorAdjustment& adjustment) {
    SkRuntimeEffect* effect = batchQuadEffect();
    if (effect == nullptr) {
        return;
    }
    static const uint16_t INDICES[INDICES_PER_QUAD] = {0, 1, 2, 2, 1, 3};
    SkPaint paint;
    for (uint64_t q = 0; q < quadCount; ++q) {
        // The caller's memory need not be aligned for floats.
        BatchVertex quad[CORNERS_PER_QUAD];
        std::memcpy(quad, data + q * NativeRenderCommandGraphicsOutput::BATCH_QUAD_BYTES, sizeof quad);
        if (isTransparent(quad)) {
            continue;
        }
        const QuadUniforms values = quadUniforms(quad);
        paint.setShader(effect->makeShader(SkiaUniforms(*effect)
                                                   .set("blacklevel", adjustment.blacklevel)
                                                   .set("midtones", adjustment.midtones)
                                                   .set("corner", values.corner)
                                                   .set("mode", values.mode)
                                                   .set("data1", values.data1)
                                                   .set("data5", values.data5)
                                                   .set("fill", values.fill)
                                                   .set("stroke", values.stroke)
                                                   .take(),
                                           {}));
        SkPoint corners[CORNERS_PER_QUAD];
        for (size_t v = 0; v < CORNERS_PER_QUAD; ++v) {
            corners[v] = {quad[v].x, quad[v].y};
        }
        canvas.drawVertices(SkVertices::MakeCopy(SkVertices::kTriangles_VertexMode, CORNERS_PER_QUAD, corners,
                                                 nullptr, nullptr, INDICES_PER_QUAD, INDICES),
                            SkBlendMode::kSrcOver, paint);
    }
}

void drawQuadMeshes(SkCanvas& canvas, const uint8_t* data, uint64_t quadCount,
                    const MeshColorAdjustment& adjustment) {
    SkMeshSpecification* specification = batchMeshSpecification();
    const std::vector<uint16_t> indices = quadIndices(std::min<uint64_t>(quadCount, MESH_RUN_QUADS));
    const sk_sp<const SkData> uniforms = meshUniforms(specification, adjustment);
    const SkRect bounds = canvas.getLocalClipBounds();
    forEachRun(quadCount, [&](size_t first, size_t count) {
        const SkMesh::Result mesh =
                quadMesh(specification, sizeof(BatchVertex),
                         data + first * NativeRenderCommandGraphicsOutput::BATCH_QUAD_BYTES, count, indices,
                         uniforms, bounds);
        if (!mesh.mesh.isValid()) {
            logSkia(base::core::LOG_ERROR, base::core::StringBuilder("failed to create mesh: ") + mesh.error.c_str());
            return;
        }
        drawMeshKeepingItsColours(canvas, mesh.mesh);
    });
}

void logRefusedBatch(const base::core::StringBuilder& reason) {
    logSkia(base::core::LOG_ERROR, base::core::StringBuilder("batched commands not drawn: ") + reason);
}

}  // namespace

bool SkiaGraphicsOutput::canDrawMeshes() const {
    // Meshes draw on the GPU only; a canvas in memory draws none of them.
    return canvas->recordingContext() != nullptr;
}

MeshColorAdjustment SkiaGraphicsOutput::meshColorAdjustment() const {
    return {getBlacklevel(), getMidtones()};
}

void SkiaGraphicsOutput::fillRectangles(const std::vector<FillRect>& rectangles) {
    if (rectangles.size() >= FIRST_MESH_BATCH) {
        if (canDrawMeshes()) {
            fillRectangleMeshes(*canvas, rectangles, meshColorAdjustment());
        } else {
            fillRectangleVertexLists(*canvas, rectangles, meshColorAdjustment());
        }
        return;
    }
    const bool adjusting = getMidtones() != 0 || getBlacklevel() != 0;
    SkPaint paint;
    for (const FillRect& r : rectangles) {
        SkColor colour = r.argb;
        if (adjusting) {
            colour = SkColorSetARGB(r.argb >> 24, adjustedByteTruncated((r.argb >> 16) & 0xFF, *this),
                                    adjustedByteTruncated((r.argb >> 8) & 0xFF, *this),
                                    adjustedByteTruncated(r.argb & 0xFF, *this));
        }
        paint.setColor(colour);
        canvas->drawRect(SkRect::MakeLTRB(std::trunc(r.left), std::trunc(r.top), std::trunc(r.right),
                                          std::trunc(r.bottom)),
                         paint);
    }
}

void SkiaGraphicsOutput::batchedCommands(base::core::MemoryInputStream& stream) {
    const BatchBlockHeader header = readBatchBlockHeader(stream);
    const uint64_t quadCount = header.quadCount > 0 ? static_cast<uint64_t>(header.quadCount) : 0;
    // At most 2^31 quads of 208 bytes: no overflow in 64 bits.
    const uint64_t neededBytes = quadCount * BATCH_QUAD_BYTES;
    const bool countAllowed = quadCount <= MAX_BATCH_QUADS;
    if (!countAllowed) {
        logRefusedBatch(base::core::StringBuilder("") + quadCount + " quads, more than the " + MAX_BATCH_QUADS +
                        " a block may hold");
    }
    std::vector<uint8_t> copied;
    const uint8_t* data = nullptr;
    if (header.dataMode == BATCH_DATA_INLINE) {
        const uint64_t dataSize = header.dataSize > 0 ? static_cast<uint64_t>(header.dataSize) : 0;
        const uint64_t present = std::min(dataSize, stream.remaining());
        if (countAllowed && quadCount > 0 && neededBytes > dataSize) {
            logRefusedBatch(base::core::StringBuilder("") + quadCount + " quads need " + neededBytes +
                            " bytes of vertex data, the block holds " + dataSize);
        } else if (countAllowed && quadCount > 0) {
            // Data the stream cuts short is zero: quads that draw nothing.
            copied.assign(neededBytes, 0);
            const uint64_t kept = std::min(neededBytes, present);
            stream.readBytes(copied.data(), kept);
            stream.skipBytes(present - kept);
            data = copied.data();
        }
        if (data == nullptr) {
            stream.skipBytes(present);
        }
    } else if (header.dataMode == BATCH_DATA_NATIVE) {
        const auto address = static_cast<uintptr_t>(stream.readInt64());
        if (countAllowed && address != 0) {
            data = reinterpret_cast<const uint8_t*>(address);
        }
    }
    if (data == nullptr || quadCount == 0) {
        return;
    }
    if (canDrawMeshes()) {
        drawQuadMeshes(*canvas, data, quadCount, meshColorAdjustment());
    } else {
        drawQuadsOneByOne(*canvas, data, quadCount, meshColorAdjustment());
    }
}

}  // namespace harlix::graphics
