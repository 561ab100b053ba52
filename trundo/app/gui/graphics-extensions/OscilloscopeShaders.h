#pragma once

#include <string>

#include <skia/effects/SkRuntimeEffect.h>

namespace harlix::gui {

// The runtime shaders that colour an oscilloscope's trace on a Skia canvas,
// one rectangle per paint. Child "minmax": one row of the display samples,
// (minimum, maximum) as normalised 16-bit channels, one pixel per column.
// Uniforms: scale (columns, height, stroke radius, 2 / plot height),
// margins (top margin, bottom margin, range minimum, range maximum),
// strokeColor, fillColor and zeroColor (unpremultiplied), yfill (the row of
// the fill's reference level).
enum class OscilloscopeStroke { NONE = 0, THIN = 1, THICK = 2 };

// Builds the shader of one stroke kind; null, after logging why, when Skia
// does not compile it.
sk_sp<SkRuntimeEffect> createRuntimeEffect(OscilloscopeStroke kind);

// Compiles an oscilloscope shader program; when Skia refuses it, logs
// "failed to compile Oscilloscope shader: " and the compiler's error text in
// the category "skia" and returns null.
sk_sp<SkRuntimeEffect> compileOscilloscopeShader(const std::string& sksl);

}  // namespace harlix::gui
