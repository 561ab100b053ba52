/*
 * Turns the stateful half of the render commands into Skia state. Matrix, clip and save commands
 * reach the canvas at once, while colours, patterns, pens, fonts and the path go into the top
 * entry of the state stack, where fills, strokes and text later read them. The canvas keeps a save
 * stack of its own, so save and restore have to move both stacks together. Objects that come in
 * through a backend-neutral type are cast to their Skia class, and a failed cast draws or sets
 * nothing from them. An output should get beforeDelete while its provider still exists, since the
 * destructor alone does not unwind the canvas.
 */
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

#include <array>
#include <vector>

#include <skia/core/SkMatrix.h>
#include <skia/effects/SkDashPathEffect.h>

#include "windowing-system/graphics/skia/SkiaFonts.h"
#include "windowing-system/graphics/skia/SkiaPath.h"

namespace harlix::graphics {

namespace {

// Render commands carry cairo's operators; index is the operator's value.
constexpr std::array<SkBlendMode, 29> BLEND_MODE_OF_OPERATOR = {
        SkBlendMode::kClear,
        SkBlendMode::kSrc,
        SkBlendMode::kSrcOver,
        SkBlendMode::kSrcIn,
        SkBlendMode::kSrcOut,
        SkBlendMode::kSrcATop,
        SkBlendMode::kDst,
        SkBlendMode::kDstOver,
        SkBlendMode::kDstIn,
        SkBlendMode::kDstOut,
        SkBlendMode::kDstATop,
        SkBlendMode::kXor,
        SkBlendMode::kPlus,
        // cairo's saturate has no Skia counterpart; it shares HSL saturation's mode.
        SkBlendMode::kSaturation,
        SkBlendMode::kMultiply,
        SkBlendMode::kScreen,
        SkBlendMode::kOverlay,
        SkBlendMode::kDarken,
        SkBlendMode::kLighten,
        SkBlendMode::kColorDodge,
        SkBlendMode::kColorBurn,
        SkBlendMode::kHardLight,
        SkBlendMode::kSoftLight,
        SkBlendMode::kDifference,
        SkBlendMode::kExclusion,
        SkBlendMode::kHue,
        SkBlendMode::kSaturation,
        SkBlendMode::kColor,
        SkBlendMode::kLuminosity,
};

// Indexed by the command's number: 0 is butt, 1 round and 2 square. The setter checks the number
// against the table's size, so entries may be added at the end but not reordered.
constexpr std::array<SkPaint::Cap, 3> CAP_OF_LINE_CAP = {SkPaint::kButt_Cap, SkPaint::kRound_Cap,
                                                         SkPaint::kSquare_Cap};
// Same scheme as the caps: 0 is miter, 1 round and 2 bevel.
constexpr std::array<SkPaint::Join, 3> JOIN_OF_LINE_JOIN = {SkPaint::kMiter_Join, SkPaint::kRound_Join,
                                                            SkPaint::kBevel_Join};
constexpr int FILL_RULE_WINDING = 0;
constexpr int FILL_RULE_EVEN_ODD = 1;
constexpr unsigned ANTIALIAS_NONE = 1;
// Used with ONE_OVER_PI to turn radians into degrees in double precision: an angle of pi/2 times
// 1/pi is 0.5, and times 180 is 90.
constexpr double DEGREES_PER_RADIAN_TIMES_PI = 180;
constexpr double ONE_OVER_PI = 0.3183098861837907;
constexpr float DEGREES_PER_RADIAN = 57.295776f;

}  // namespace

SkiaGraphicsOutput::SkiaGraphicsOutput(SkiaSurfaceProvider& provider)
    : provider(&provider),
      surface(provider.getSkiaSurface()),
      colorAdjustment(new SkiaOutputColorAdjustment(*this)) {
    // Fetched in the body because canvas is declared before surface, so an initialiser for it
    // would run before surface is set.
    canvas = surface->getCanvas();
    // The save count is read before the save below. Taken after it, the count would include this
    // output's own level, and restoring to it would leave that level on the canvas.
    provider.attach(this, canvas->getSaveCount());
    canvas->save();
}

SkiaGraphicsOutput::~SkiaGraphicsOutput() {
    // Gradients made here share the adjustment and can outlive the output, so it is told that the
    // output it was built on is going.
    colorAdjustment->outputGone();
    if (provider != nullptr) {
        provider->forget(this);
    }
}

void SkiaGraphicsOutput::beforeDelete() {
    if (provider != nullptr) {
        // Unwinds every level above the recorded count, including saves that the commands never
        // matched with a restore.
        canvas->restoreToCount(provider->getSavedSaveCount());
        provider->forget(this);
        // Keeps the destructor from calling forget a second time, and makes a repeated
        // beforeDelete do nothing.
        provider = nullptr;
    }
}

// Both stacks grow by one level here and shrink by one in restore. A save on only one of them
// would pair later restores with the wrong matrix, clip or paint.
void SkiaGraphicsOutput::save() {
    canvas->save();
    stateStack.push();
}

void SkiaGraphicsOutput::restore() {
    canvas->restore();
    stateStack.pop();
}

void SkiaGraphicsOutput::clip() {
    // The path narrows the clip already in force, so only a restore can widen it again. The edges
    // are hard whatever setAntiAliasMode chose, because the flag is passed as false.
    canvas->clipPath(path().snapshot(), false);
    newPath();
}

void SkiaGraphicsOutput::transformPath(const SkMatrix& matrix) {
    if (!path().isEmpty()) {
        path().transform(matrix);
    }
}

void SkiaGraphicsOutput::translate(double tx, double ty) {
    const auto x = static_cast<float>(tx);
    const auto y = static_cast<float>(ty);
    canvas->translate(x, y);
    transformPath(SkMatrix::Translate(x, y));
}

void SkiaGraphicsOutput::rotate(double angle) {
    // Skia's canvas takes degrees while the command carries radians.
    canvas->rotate(static_cast<float>(angle * ONE_OVER_PI * DEGREES_PER_RADIAN_TIMES_PI));
    transformPath(SkMatrix::RotateDeg(static_cast<float>(angle) * DEGREES_PER_RADIAN));
}

void SkiaGraphicsOutput::scale(double sx, double sy) {
    const auto x = static_cast<float>(sx);
    const auto y = static_cast<float>(sy);
    canvas->scale(x, y);
    transformPath(SkMatrix::Scale(x, y));
}

void SkiaGraphicsOutput::doSetColor(const NativeRenderCommandColor& colour) {
    // A shader takes the place of the paint's colour, so a gradient left here would hide the new
    // one.
    state().paint.setShader(nullptr);
    state().paint.setColor4f({colour.r, colour.g, colour.b, colour.a});
    state().pattern.release();
}

void SkiaGraphicsOutput::setColorPattern(NativeRenderCommandPattern* resource) {
    // Opaque white leaves the shader at full strength: Skia scales a shader's output by the
    // paint's alpha, so the alpha of an earlier colour would fade the gradient.
    state().paint.setColor(SK_ColorWHITE);
    SkiaPattern* pattern = nullptr;
    if (auto* gradient = dynamic_cast<NativeSkiaGradientPattern*>(resource)) {
        pattern = gradient->getPattern().get();
    } else if (auto* mesh = dynamic_cast<NativeSkiaMeshPattern*>(resource)) {
        pattern = mesh->getPattern().get();
    } else {
        return;
    }
    // Has to come before the shader is fetched, so that changes made to the pattern since its last
    // compile are in it.
    pattern->compileIfChanged();
    state().paint.setShader(pattern->getSkiaShader());
    // Kept beside the shader because fills and paint look here for a mesh, which they draw as a
    // patch instead of through the paint.
    state().pattern = pattern;
}

// Another backend's faces and fonts leave the font as it is.
void SkiaGraphicsOutput::setFontFace(NativeRenderCommandFontFace* face) {
    if (auto* skiaFace = dynamic_cast<SkiaFontFace*>(face)) {
        state().font.setTypeface(skiaFace->getTypeface());
    }
}

void SkiaGraphicsOutput::setScaledFont(NativeRenderCommandScaledFont* font) {
    if (auto* scaledFont = dynamic_cast<SkiaScaledFont*>(font)) {
        // Replaces the whole font, size included, so a setFontSize given earlier is lost, whereas
        // setFontFace changes the typeface alone.
        state().font = scaledFont->copyFont();
    }
}

void SkiaGraphicsOutput::setFontSize(double size) {
    state().font.setSize(static_cast<float>(size));
}

void SkiaGraphicsOutput::setLineWidth(double width) {
    state().paint.setStrokeWidth(static_cast<float>(width));
}

void SkiaGraphicsOutput::setDash(const double* dashes, int count, double) {
    // The offset is not used: dashes always start at the path's start.
    std::vector<float> intervals(dashes, dashes + count);
    // Refused intervals give no effect: solid lines.
    sk_sp<SkPathEffect> effect = SkDashPathEffect::Make(intervals, 0);
    // Tests the effect before the next line moves it away. The intervals are kept as numbers too,
    // because strokePath hands them on, and they are emptied on refusal so that both agree on a
    // solid line.
    state().dashes = effect ? std::move(intervals) : std::vector<float>();
    state().paint.setPathEffect(std::move(effect));
}

void SkiaGraphicsOutput::setLineCap(unsigned cap) {
    if (cap < CAP_OF_LINE_CAP.size()) {
        state().paint.setStrokeCap(CAP_OF_LINE_CAP[cap]);
    }
}

void SkiaGraphicsOutput::setLineJoin(unsigned join) {
    if (join < JOIN_OF_LINE_JOIN.size()) {
        state().paint.setStrokeJoin(JOIN_OF_LINE_JOIN[join]);
    }
}

void SkiaGraphicsOutput::setMiterLimit(double limit) {
    state().paint.setStrokeMiter(static_cast<float>(limit));
}

void SkiaGraphicsOutput::setOperator(unsigned op) {
    if (op < BLEND_MODE_OF_OPERATOR.size()) {
        state().paint.setBlendMode(BLEND_MODE_OF_OPERATOR[op]);
    }
}

void SkiaGraphicsOutput::setAntiAliasMode(unsigned mode) {
    // Only the value 1 turns smoothing off. The flag also picks the sampling of masks and of
    // images painted with alpha.
    state().paint.setAntiAlias(mode != ANTIALIAS_NONE);
}

void SkiaGraphicsOutput::setFillRule(int rule) {
    if (rule == FILL_RULE_EVEN_ODD) {
        // The rule is stored in the path, not in the paint, so clip and copyPath take it along
        // with the points.
        path().setFillType(SkPathFillType::kEvenOdd);
    } else if (rule == FILL_RULE_WINDING) {
        path().setFillType(SkPathFillType::kWinding);
    }
}

NativeRenderCommandGradientPattern* SkiaGraphicsOutput::createLinearGradient(double x0, double y0, double x1,
                                                                             double y1) {
    auto* pattern = new SkiaLinearGradientPattern({static_cast<float>(x0), static_cast<float>(y0)},
                                                  {static_cast<float>(x1), static_cast<float>(y1)});
    return new NativeSkiaGradientPattern(pattern, colorAdjustment);
}

NativeRenderCommandGradientPattern* SkiaGraphicsOutput::createRadialGradient(double cx0, double cy0,
                                                                             double radius0, double cx1,
                                                                             double cy1, double radius1) {
    auto* pattern = new SkiaTwoPointConicalGradientPattern(
            {static_cast<float>(cx0), static_cast<float>(cy0)}, static_cast<float>(radius0),
            {static_cast<float>(cx1), static_cast<float>(cy1)}, static_cast<float>(radius1));
    return new NativeSkiaGradientPattern(pattern, colorAdjustment);
}

NativeRenderCommandMeshPattern* SkiaGraphicsOutput::createMeshPattern() {
    return new NativeSkiaMeshPattern();
}

NativeRenderCommandPath* SkiaGraphicsOutput::copyPath() {
    // A snapshot leaves the builder as it is, so the current path can go on growing without
    // changing the copy.
    return new SkiaPath(path().snapshot());
}

void SkiaGraphicsOutput::appendPath(NativeRenderCommandPath* resource) {
    if (auto* skiaPath = dynamic_cast<SkiaPath*>(resource)) {
        // Adds the points with the coordinates they were stored with; the matrix in force when
        // they were copied is not taken into account.
        path().addPath(skiaPath->getPath());
    }
}

}  // namespace harlix::graphics
