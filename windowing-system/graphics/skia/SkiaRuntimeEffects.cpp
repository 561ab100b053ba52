#include "windowing-system/graphics/skia/SkiaRuntimeEffects.h"

#include <array>
#include <string>

#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

using WaveformEffects = std::array<sk_sp<SkRuntimeEffect>, MAX_OVERSAMPLING>;

constexpr const char* WAVEFORM_DECLARATIONS = R"(uniform shader colors;
uniform shader minmax;
uniform float2 wh;
)";

// For the pixel centre p: val is its height above the middle line; each of
// the column's OS pairs covers it by a share of 1 / OS.
constexpr const char* WAVEFORM_MAIN_BEGIN = R"(half4 main(float2 p) {
    float h = wh.y;
    float s = 1.0 / float(OS);
    float alpha = 0;
    float val = -0.5 + 0.5 * h - p.y;
    for (int i = 0; i < OS; i++) {
        half4 pair = minmax.eval(float2((p.x - 0.5) * float(OS) + 0.5 + float(i), 0.5));
)";

// The pair as positions: 0 the bottom, 0.5 the middle line, 1 the top.
constexpr const char* WAVEFORM_POSITIONS = R"(        float lower = (pair.r - 0.5) * h;
        float upper = (pair.g - 0.5) * h;
        alpha += clamp(upper - val + 1, 0, 1) * clamp(val - lower + 1, 0, 1) * s;
)";

// The pair as magnitudes from the middle line, the low one downward.
constexpr const char* WAVEFORM_MAGNITUDES = R"(        float lower = pair.r * 0.5 * h;
        float upper = pair.g * 0.5 * h;
        alpha += clamp(upper - val + 1, 0, 1) * clamp(val + lower + 1, 0, 1) * s;
)";

// The colours are stored unpremultiplied; a shader's result is premultiplied.
constexpr const char* WAVEFORM_MAIN_END = R"(    }
    half4 c = colors.eval(p);
    return half4(c.rgb * c.a, c.a) * half(min(1, alpha));
}
)";

constexpr const char* STRIPED_RECT_SKSL = R"(
uniform float size;
uniform float anchor;
uniform half4 white;
uniform half4 black;

half4 main(float2 c) {
    float p = size * (c.x + c.y - anchor);
    return p - floor(p) < 0.5 ? white : black;
}
)";

sk_sp<SkRuntimeEffect> createPaintWaveformShader(int oversampling, bool variant) {
    const std::string sksl = std::string(WAVEFORM_DECLARATIONS) +
                             "const int OS = " + std::to_string(oversampling) + ";\n" + WAVEFORM_MAIN_BEGIN +
                             (variant ? WAVEFORM_MAGNITUDES : WAVEFORM_POSITIONS) + WAVEFORM_MAIN_END;
    return compileShaderEffect(sksl, "failed to create PaintWaveform shader: ");
}

WaveformEffects createWaveformEffects(bool variant) {
    WaveformEffects effects;
    for (int oversampling = 1; oversampling <= MAX_OVERSAMPLING; ++oversampling) {
        effects[oversampling - 1] = createPaintWaveformShader(oversampling, variant);
    }
    return effects;
}

sk_sp<SkRuntimeEffect> createStripedRectShader() {
    return compileShaderEffect(STRIPED_RECT_SKSL, "failed to create StripedRectShader: ");
}

}  // namespace

sk_sp<SkRuntimeEffect> compileShaderEffect(const std::string& sksl, const char* failure) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(sksl.c_str()));
    if (!result.effect) {
        logSkia(base::core::LOG_ERROR, base::core::StringBuilder(failure) + result.errorText.c_str());
    }
    return result.effect;
}

SkRuntimeEffect* waveformEffect(int oversampling, bool variant) {
    static const WaveformEffects WAVEFORM_EFFECTS = createWaveformEffects(false);
    static const WaveformEffects WAVEFORM_EFFECTS_LC = createWaveformEffects(true);
    if (oversampling < 1 || oversampling > MAX_OVERSAMPLING) {
        return nullptr;
    }
    return (variant ? WAVEFORM_EFFECTS_LC : WAVEFORM_EFFECTS)[oversampling - 1].get();
}

SkRuntimeEffect* stripedRectEffect() {
    static const sk_sp<SkRuntimeEffect> STRIPED_RECT_EFFECT = createStripedRectShader();
    return STRIPED_RECT_EFFECT.get();
}

}  // namespace harlix::graphics
