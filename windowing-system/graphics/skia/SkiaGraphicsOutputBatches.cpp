// The Skia output's batches: the rectangles of render command 62 and the
// quads of render command 84. Large batches are meshes on the GPU; a canvas
// in memory draws no meshes, so there the same rectangles are drawn one by
// one over the pixels the mesh covers, and each quad is shaded by a runtime
// shader of the same SkSL.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <skia/core/SkBlender.h>
#include <skia/core/SkMesh.h>

#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaGpuPixelRule.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaMeshShaders.h"
#include "windowing-system/graphics/skia/SkiaShadedQuads.h"
#include "windowing-system/graphics/skia/SkiaUniforms.h"

namespace harlix::graphics {

namespace {

using BatchVertex = NativeRenderCommandGraphicsOutput::BatchVertex;

// Up to this many rectangles are drawn one by one, from it on as meshes.
constexpr size_t FIRST_MESH_BATCH = 32;
// The most quads one batch block may draw: sixteen meshes. A quad count read
// from a stream must not size memory unchecked.
constexpr uint64_t MAX_BATCH_QUADS = 16 * MESH_RUN_QUADS;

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

sk_sp<const SkData> meshUniforms(const SkMeshSpecification* meshLayout, MeshColorAdjustment adjustment) {
    if (meshLayout == nullptr) {
        return nullptr;
    }
    return SkiaUniforms(*meshLayout)
            .set("blacklevel", adjustment.blacklevel)
            .set("midtones", adjustment.midtones)
            .take();
}

// The mesh of count quads whose vertices start at vertices, or its error text.
SkMesh::Result quadMesh(SkMeshSpecification* meshLayout, size_t vertexBytes, const void* vertices,
                        size_t count, const std::vector<uint16_t>& indices,
                        const sk_sp<const SkData>& uniforms, const SkRect& bounds) {
    const size_t vertexCount = count * CORNERS_PER_QUAD;
    return SkMesh::MakeIndexed(sk_ref_sp(meshLayout), SkMesh::Mode::kTriangles,
                               SkMeshes::MakeVertexBuffer(vertices, vertexCount * vertexBytes), vertexCount,
                               0, SkMeshes::MakeIndexBuffer(indices.data(), count * INDICES_PER_QUAD * 2),
                               count * INDICES_PER_QUAD, 0, uniforms, {}, bounds);
}

// The mesh colours as they are, whatever the paint's colour.
void drawMeshKeepingItsColours(SkCanvas& canvas, const SkMesh& mesh) {
    static const sk_sp<SkBlender> MESH_COLOURS = SkBlender::Mode(SkBlendMode::kDst);
    canvas.drawMesh(mesh, MESH_COLOURS, SkPaint());
}

// Red, green and blue of the word each mapped as a channel 0 to 255; alpha as it is.
template <class MapChannel>
SkColor withChannels(uint32_t argb, MapChannel map) {
    return SkColorSetARGB(argb >> 24, map((argb >> 16) & 0xFF), map((argb >> 8) & 0xFF), map(argb & 0xFF));
}

float channelOfByte(uint32_t byte) {
    return static_cast<float>(byte / 255.0);
}

// The colour through the adjustment, as the mesh program's output would be stored.
SkColor adjustedRounded(uint32_t argb, const MeshColorAdjustment& adjustment) {
    if (adjustment.blacklevel == 0 && adjustment.midtones == 0) {
        return argb;
    }
    return withChannels(argb, [&](uint32_t byte) {
        return static_cast<uint32_t>(
                std::lround(NativeRenderCommandGraphicsOutput::adjustColorChannel(
                                    channelOfByte(byte), adjustment.midtones, adjustment.blacklevel) *
                            255));
    });
}

// The colour through the output's adjustment, each channel truncated to a byte.
SkColor adjustedTruncated(uint32_t argb, const NativeRenderCommandGraphicsOutput& output) {
    return withChannels(argb, [&](uint32_t byte) {
        return static_cast<uint32_t>(output.adjustColorChannel(channelOfByte(byte)) * 255);
    });
}

// Each rectangle in the colour and at the edges that draw(rectangle) gives,
// without anti-aliasing.
template <class ColourAndEdges>
void fillRectanglesOneByOne(SkCanvas& canvas, const std::vector<FillRect>& rectangles, ColourAndEdges draw) {
    SkPaint paint;
    for (const FillRect& r : rectangles) {
        const auto [colour, edges] = draw(r);
        paint.setColor(colour);
        canvas.drawRect(edges, paint);
    }
}

void fillRectangleMeshes(SkCanvas& canvas, const std::vector<FillRect>& rectangles,
                         const MeshColorAdjustment& adjustment) {
    SkMeshSpecification* meshLayout = fillRectanglesMeshSpecification();
    const size_t runLength = std::min(rectangles.size(), MESH_RUN_QUADS);
    std::vector<FillRectVertex> vertices(runLength * CORNERS_PER_QUAD);
    const std::vector<uint16_t> indices = quadIndices(runLength);
    const sk_sp<const SkData> uniforms = meshUniforms(meshLayout, adjustment);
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
        const SkMesh::Result mesh = quadMesh(meshLayout, sizeof(FillRectVertex), vertices.data(), count,
                                             indices, uniforms, bounds);
        if (!mesh.mesh.isValid()) {
            std::printf("Mesh creation failed: %s\n", mesh.error.c_str());
            std::fflush(stdout);
            return;
        }
        drawMeshKeepingItsColours(canvas, mesh.mesh);
    });
}

void drawQuadMeshes(SkCanvas& canvas, const uint8_t* data, uint64_t quadCount,
                    const MeshColorAdjustment& adjustment) {
    SkMeshSpecification* meshLayout = batchMeshSpecification();
    const std::vector<uint16_t> indices = quadIndices(std::min<uint64_t>(quadCount, MESH_RUN_QUADS));
    const sk_sp<const SkData> uniforms = meshUniforms(meshLayout, adjustment);
    const SkRect bounds = canvas.getLocalClipBounds();
    forEachRun(quadCount, [&](size_t first, size_t count) {
        const SkMesh::Result mesh =
                quadMesh(meshLayout, sizeof(BatchVertex),
                         data + first * NativeRenderCommandGraphicsOutput::BATCH_QUAD_BYTES, count, indices,
                         uniforms, bounds);
        if (!mesh.mesh.isValid()) {
            logSkia(base::core::LOG_ERROR,
                    base::core::StringBuilder("failed to create mesh: ") + mesh.error.c_str());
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
    // Meshes draw on the GPU only: a canvas in memory draws none of them.
    return canvas->recordingContext() != nullptr;
}

MeshColorAdjustment SkiaGraphicsOutput::meshColorAdjustment() const {
    return {getBlacklevel(), getMidtones()};
}

void SkiaGraphicsOutput::fillRectangles(const std::vector<FillRect>& rectangles) {
    const MeshColorAdjustment adjustment = meshColorAdjustment();
    if (rectangles.size() < FIRST_MESH_BATCH) {
        const bool adjusting = adjustment.midtones != 0 || adjustment.blacklevel != 0;
        fillRectanglesOneByOne(*canvas, rectangles, [&](const FillRect& r) {
            const SkColor colour = adjusting ? adjustedTruncated(r.argb, *this) : r.argb;
            return std::pair{colour, SkRect::MakeLTRB(std::trunc(r.left), std::trunc(r.top),
                                                      std::trunc(r.right), std::trunc(r.bottom))};
        });
    } else if (canDrawMeshes()) {
        fillRectangleMeshes(*canvas, rectangles, adjustment);
    } else {
        // The mesh's colours, over the pixels the mesh covers.
        const GpuPixelRule gpuPixels(canvas->getLocalToDeviceAs3x3());
        fillRectanglesOneByOne(*canvas, rectangles, [&](const FillRect& r) {
            const SkRect edges = SkRect::MakeLTRB(r.left, r.top, r.right, r.bottom);
            return std::pair{adjustedRounded(r.argb, adjustment),
                             gpuPixels.rectangleOnGpuPixels(edges).value_or(edges)};
        });
    }
}

void SkiaGraphicsOutput::batchedCommands(base::core::MemoryInputStream& stream) {
    const BatchBlockHeader header = readBatchBlockHeader(stream);
    const uint64_t quadCount = header.quadCount > 0 ? static_cast<uint64_t>(header.quadCount) : 0;
    // At most 2^31 quads of 208 bytes: no overflow in 64 bits.
    const uint64_t neededBytes = quadCount * BATCH_QUAD_BYTES;
    const bool countAllowed = quadCount <= MAX_BATCH_QUADS;
    if (!countAllowed) {
        logRefusedBatch(base::core::StringBuilder("") + quadCount + " quads, more than the " +
                        MAX_BATCH_QUADS + " a block may hold");
    }
    std::vector<uint8_t> copied;
    const uint8_t* data = nullptr;
    if (header.dataMode == BATCH_DATA_INLINE) {
        const uint64_t dataSize = header.dataSize > 0 ? static_cast<uint64_t>(header.dataSize) : 0;
        const uint64_t present = std::min(dataSize, stream.remaining());
        if (countAllowed && neededBytes > dataSize) {
            logRefusedBatch(base::core::StringBuilder("") + quadCount + " quads need " + neededBytes +
                            " bytes of vertex data, the block holds " + dataSize);
        } else if (countAllowed && quadCount > 0) {
            // Zero where the stream ends early: quads that draw nothing.
            copied.assign(neededBytes, 0);
            stream.readBytes(copied.data(), std::min(neededBytes, present));
            data = copied.data();
        }
        // The rest of the block's data; all of it when none is drawn.
        stream.skipBytes(present - std::min(present, uint64_t{copied.size()}));
    } else if (header.dataMode == BATCH_DATA_NATIVE) {
        const auto address = static_cast<uintptr_t>(stream.readInt64());
        if (countAllowed) {
            data = reinterpret_cast<const uint8_t*>(address);
        }
    }
    // No data, and an address of 0, draw nothing.
    if (data == nullptr || quadCount == 0) {
        return;
    }
    if (canDrawMeshes()) {
        drawQuadMeshes(*canvas, data, quadCount, meshColorAdjustment());
    } else {
        shadeBatchQuadsOneByOne(*canvas, data, quadCount, meshColorAdjustment());
    }
}

}  // namespace harlix::graphics
