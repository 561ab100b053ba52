#pragma once

#include <cstdint>

#include <skia/core/SkCanvas.h>

#include "windowing-system/graphics/skia/SkiaMeshShaders.h"

namespace harlix::graphics {

// Draws quadCount batched quads of four 52-byte vertices each from data,
// which need not be aligned, one at a time: each quad's two triangles shaded
// per pixel by a runtime shader as the batch mesh's fragment program shades
// them, with the colour adjustment, over the pixels the mesh covers where the
// quad is an axis-aligned rectangle. For canvases that draw no meshes.
void shadeBatchQuadsOneByOne(SkCanvas& canvas, const uint8_t* data, uint64_t quadCount,
                             const MeshColorAdjustment& adjustment);

}  // namespace harlix::graphics
