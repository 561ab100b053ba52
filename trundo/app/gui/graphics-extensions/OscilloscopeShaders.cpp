#include "trundo/app/gui/graphics-extensions/OscilloscopeShaders.h"

#include "windowing-system/graphics/skia/SkiaRuntimeEffects.h"

namespace harlix::gui {

namespace {

// valueToY maps a normalised (minimum, maximum) pair to the rows of its lower
// and upper edge: 1 to the top margin, 0 to height - bottom margin.
constexpr const char* DECLARATIONS = R"(uniform shader minmax;
uniform float4 scale;
uniform half4 strokeColor;
uniform half4 fillColor;
uniform half4 zeroColor;
uniform float yfill;
uniform float4 margins;

float2 valueToY(half4 n) {
    return (1 - float2(n.rg)) * (scale.y - margins.x - margins.y) + margins.x;
}

half4 main(float2 p) {
    float r = scale.z;
    float2 mm1 = valueToY(minmax.eval(p));
)";

// The trace reaches from the highest upper edge to the lowest lower edge of
// its own column and the one before, widened by the stroke radius.
constexpr const char* THIN_STROKE = R"(    float2 mm0 = valueToY(minmax.eval(p - float2(1, 0)));
    float up = saturate(p.y - min(mm0.y, mm1.y) + r);
    float down = saturate(max(mm0.x, mm1.x) - p.y + r);
    float strokeAlpha = up * down * strokeColor.a;
)";

// As the thin stroke, taking in the column after as well.
constexpr const char* THICK_STROKE = R"(    float2 mm0 = valueToY(minmax.eval(p - float2(1, 0)));
    float2 mm2 = valueToY(minmax.eval(p + float2(1, 0)));
    float up = saturate(p.y - min(min(mm0.y, mm1.y), mm2.y) + r);
    float down = saturate(max(max(mm0.x, mm1.x), mm2.x) - p.y + r);
    float strokeAlpha = up * down * strokeColor.a;
)";

// The fill covers the span between the reference line and the column's
// trace, shading from zeroColor at the line to fillColor half the plot's
// height away from it.
constexpr const char* FILL = R"(    float fillMix = saturate(scale.w * abs(p.y - yfill));
    half4 mixColor = mix(zeroColor, fillColor, half(fillMix));
    float mixAlpha = saturate(min(p.y - min(yfill, mm1.y), 1 + max(mm1.x, yfill) - p.y)) * mixColor.a;
)";

constexpr const char* STROKE_OVER_FILL = R"(    return half4(strokeColor.rgb, 1) * half(strokeAlpha) +
           half4(mixColor.rgb, 1) * half(min(1 - strokeAlpha, mixAlpha));
}
)";

constexpr const char* FILL_ONLY = R"(    return half4(mixColor.rgb, 1) * half(mixAlpha);
}
)";

std::string programOf(OscilloscopeStroke kind) {
    switch (kind) {
        case OscilloscopeStroke::THIN:
            return std::string(DECLARATIONS) + THIN_STROKE + FILL + STROKE_OVER_FILL;
        case OscilloscopeStroke::THICK:
            return std::string(DECLARATIONS) + THICK_STROKE + FILL + STROKE_OVER_FILL;
        case OscilloscopeStroke::NONE:
            break;
    }
    return std::string(DECLARATIONS) + FILL + FILL_ONLY;
}

}  // namespace

sk_sp<SkRuntimeEffect> compileOscilloscopeShader(const std::string& sksl) {
    return graphics::compileShaderEffect(sksl, "failed to compile Oscilloscope shader: ");
}

sk_sp<SkRuntimeEffect> createRuntimeEffect(OscilloscopeStroke kind) {
    return compileOscilloscopeShader(programOf(kind));
}

}  // namespace harlix::gui
