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

// The mesh of FillRectVertex corners; its refusal is printed on standard output.
SkMeshSpecification* fillRectanglesMeshSpecification();

// The mesh of batch vertices; its refusal is logged.
SkMeshSpecification* batchMeshSpecification();

// The shape of one batched quad drawn where meshes cannot be: a shader over
// local coordinates whose uniforms hold the colour adjustment and the quad's
// four vertices (see setBatchQuadUniforms). Its refusal is logged.
SkRuntimeEffect* batchQuadEffect();

}  // namespace harlix::graphics
