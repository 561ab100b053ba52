#pragma once

#include <cstddef>

#include <skia/core/SkMesh.h>
#include <skia/effects/SkRuntimeEffect.h>

// The SkSL programs that draw rectangle batches and batched quads, each built
// once per process on first use and kept until exit; a program Skia refused
// stays null, and its error was reported when it was refused.
namespace harlix::graphics {

// One corner of a batched rectangle: its position and its 0xAARRGGBB colour as
// little-endian memory holds it (blue, green, red, alpha).
struct FillRectVertex {
    float x;
    float y;
    uint32_t argb;
};
static_assert(sizeof(FillRectVertex) == 12, "fill-rectangle vertices are 12 bytes apart in memory");

// The uniform block of both mesh programs.
struct MeshColorAdjustment {
    float blacklevel;
    float midtones;
};

// Most rectangles or quads in one mesh: their 4 corners use exactly the 65536
// vertex numbers a 16-bit index can address.
constexpr size_t MESH_RUN_QUADS = 16384;
constexpr size_t CORNERS_PER_QUAD = 4;
// Quad q of a mesh is the triangles (4q, 4q+1, 4q+2) and (4q+2, 4q+1, 4q+3).
constexpr size_t INDICES_PER_QUAD = 6;

// The mesh of FillRectVertex corners; its refusal is printed on standard output.
SkMeshSpecification* fillRectanglesMeshSpecification();

// The mesh of batch vertices; its refusal is logged.
SkMeshSpecification* batchMeshSpecification();

// The modes of batched quads, 0 to 5; others draw nothing.
constexpr size_t BATCH_QUAD_MODES = 6;

// The shape of one batched quad drawn where meshes cannot be: a shader over
// local coordinates whose uniforms hold the colour adjustment (blacklevel,
// midtones) and the quad's four vertices (corner, mode, data1, data5, fill
// and stroke, each an array of four but mode, a float4; colours as the
// vertices store them). Its refusal is logged.
SkRuntimeEffect* batchQuadEffect();

// The same for a quad whose four vertices carry the same mode, data and
// colours, one effect per mode: its uniforms hold the colour adjustment and
// one vertex's data1, data5, fill and stroke. Null for other modes.
SkRuntimeEffect* flatBatchQuadEffect(size_t mode);

}  // namespace harlix::graphics
