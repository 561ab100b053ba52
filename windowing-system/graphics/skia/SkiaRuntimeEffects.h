#pragma once

#include <string>

#include <skia/effects/SkRuntimeEffect.h>

// The runtime shaders of the waveform and the striped rectangle, each built
// once per process on first use and kept until exit; an effect Skia refused
// stays null, and its error was logged when it was refused.
namespace harlix::graphics {

// Compiles a runtime shader. When Skia refuses it, logs `failure` followed by
// Skia's error text in the category "skia" and returns null.
sk_sp<SkRuntimeEffect> compileShaderEffect(const std::string& sksl, const char* failure);

// The most samples a waveform column may hold: one effect per count.
constexpr int MAX_OVERSAMPLING = 6;

// The most columns a waveform may have: four times the widest surface Skia
// makes on the GPU (16384 pixels), far wider than any display, so no target
// reaches it. A wider waveform is not drawn: its width, read from the stream,
// would size the column images.
constexpr int MAX_WAVEFORM_COLUMNS = 1 << 16;

// The waveform effect of oversampling 1 to MAX_OVERSAMPLING. Children: colors
// (one row of unpremultiplied colours, one per column) and minmax (one row of
// (low, high) pairs, oversampling per column); uniform wh, the waveform's
// width and height. variant reads the pairs as magnitudes from the middle
// line instead of positions from the bottom.
SkRuntimeEffect* waveformEffect(int oversampling, bool variant);

// Diagonal stripes along x + y. Uniforms: size (0.5 / the stripe width),
// anchor (where a stripe of white begins), white and black (premultiplied).
SkRuntimeEffect* stripedRectEffect();

}  // namespace harlix::graphics
