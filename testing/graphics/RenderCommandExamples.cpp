#include "graphics/RenderCommandExamples.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace harlix::testing {

namespace {

const double DASHES[] = {1, 2.5};
const float KERNEL[] = {0.5f, -1.0f, 0.25f};
const RenderCommandWriter::Rectangle AREAS[] = {{1, 2, 3, 4}, {-5, 6, 7, 1LL << 40}};

const RenderCommandExample EXAMPLES[] = {
        {"save", [](auto& w) { w.save(); }},
        {"commandWordUpperBitsIgnored", [](auto& w) { w.command(0xABCD0100); }},
        {"restore", [](auto& w) { w.restore(); }},
        {"clip", [](auto& w) { w.clip(); }},
        {"translate", [](auto& w) { w.translate(1.5, -2); }},
        {"rotate", [](auto& w) { w.rotate(0.75); }},
        {"scale", [](auto& w) { w.scale(2, -0.5); }},
        {"setFontFace", [](auto& w) { w.setFontFace(FACE); }},
        {"setAdjustedColor", [](auto& w) { w.setAdjustedColor(0xCC336699); }},
        {"setExactColor", [](auto& w) { w.setExactColor(0x33FF0066); }},
        {"setColorPattern", [](auto& w) { w.setColorPattern(GRADIENT); }},
        {"setLineWidth", [](auto& w) { w.setLineWidth(3.25); }},
        {"setDash", [](auto& w) { w.setDash(DASHES, 0.5); }},
        {"setDashEmpty", [](auto& w) { w.setDash({}, 4); }},
        {"setFillRule", [](auto& w) { w.setFillRule(1); }},
        {"setLineCap", [](auto& w) { w.setLineCap(2); }},
        {"setLineJoin", [](auto& w) { w.setLineJoin(1); }},
        {"setMiterLimit", [](auto& w) { w.setMiterLimit(10); }},
        {"setOperator", [](auto& w) { w.setOperator(5); }},
        {"setAntiAliasMode", [](auto& w) { w.setAntiAliasMode(3); }},
        {"setTolerance", [](auto& w) { w.setTolerance(0.125); }},
        {"newPath", [](auto& w) { w.newPath(); }},
        {"newSubPath", [](auto& w) { w.newSubPath(); }},
        {"copyPath", [](auto& w) { w.copyPath(30); }},
        {"closePath", [](auto& w) { w.closePath(); }},
        {"moveTo", [](auto& w) { w.moveTo(1, 2); }},
        {"relMoveTo", [](auto& w) { w.relMoveTo(-1, -2); }},
        {"lineTo", [](auto& w) { w.lineTo(3, 4); }},
        {"relLineTo", [](auto& w) { w.relLineTo(-3, -4); }},
        {"setColorAdjustment", [](auto& w) { w.setColorAdjustment(60, 40); }},
        {"arc", [](auto& w) { w.arc(1, 2, 3, 4, 5); }},
        {"arcNegative", [](auto& w) { w.arcNegative(5, 4, 3, 2, 1); }},
        {"curveTo", [](auto& w) { w.curveTo(1, 2, 3, 4, 5, 6); }},
        {"relCurveTo", [](auto& w) { w.relCurveTo(6, 5, 4, 3, 2, 1); }},
        {"rectangle", [](auto& w) { w.rectangle(1, 2, 30, 40); }},
        {"fill", [](auto& w) { w.fill(); }},
        {"fillPreserve", [](auto& w) { w.fillPreserve(); }},
        {"paint", [](auto& w) { w.paint(); }},
        {"paintWithAlpha", [](auto& w) { w.paintWithAlpha(0.5); }},
        {"roundedRectangle", [](auto& w) { w.roundedRectangle(1, 2, 3, 4, 5, 9); }},
        {"embossRoundedRectangle", [](auto& w) { w.embossRoundedRectangle(1, 2, 3, 4, 5, 0xFFFFFFFF, 0xFF000000, 6); }},
        {"createOffScreenImage", [](auto& w) { w.createOffScreenImage(30, 4, 3, 2); }},
        {"appendPath", [](auto& w) { w.appendPath(PATH); }},
        {"deleteResource", [](auto& w) { w.deleteResource(PLAIN); }},
        {"deleteResourceNotRegistered", [](auto& w) { w.deleteResource(999); }},
        {"paintOffscreenImage", [](auto& w) { w.paintOffscreenImage(IMAGE, 1, 2, 3); }},
        {"paintOffscreenImageWithAlpha", [](auto& w) { w.paintOffscreenImageWithAlpha(IMAGE, 1, 2, 0.25); }},
        {"maskOffscreenImage", [](auto& w) { w.maskOffscreenImage(IMAGE, -1, -2); }},
        {"shiftArea", [](auto& w) { w.shiftArea(IMAGE, 1, -2, 3, 4); }},
        {"setGraphicsOutput", [](auto& w) { w.setGraphicsOutput(OTHER_OUT); }},
        {"createGraphicsOutput", [](auto& w) { w.createGraphicsOutput(IMAGE, 30); }},
        {"stroke", [](auto& w) { w.stroke(); }},
        {"strokePreserve", [](auto& w) { w.strokePreserve(); }},
        {"setScaledFont", [](auto& w) { w.setScaledFont(FONT); }},
        {"createLinearGradient", [](auto& w) { w.createLinearGradient(30, 1, 2, 3, 4); }},
        {"addColorStop", [](auto& w) { w.addColorStop(GRADIENT, 0.5, 0xFF336699); }},
        {"mask", [](auto& w) { w.mask(IMAGE, 1, 2); }},
        {"convolute", [](auto& w) { w.convolute(IMAGE, SOURCE, 3, 1, KERNEL, 1, 1, 0, 2.5f); }},
        {"convoluteEmptyKernel", [](auto& w) { w.convolute(IMAGE, SOURCE, 0, 5, {}, 0, 0, 0, 1); }},
        {"drawTextAscii", [](auto& w) { w.drawText(1.5, -2, u"abc", 0xFF000000); }},
        {"drawTextUtf16", [](auto& w) { w.drawText(0, 0, u"\u00e9\U0001F600", 0x00FFFFFF); }},
        {"createRadialGradient", [](auto& w) { w.createRadialGradient(30, 1, 2, 3, 4, 5, 6); }},
        {"createMeshPattern", [](auto& w) { w.createMeshPattern(30); }},
        {"beginPatch", [](auto& w) { w.beginPatch(MESH); }},
        {"setFontSize", [](auto& w) { w.setFontSize(12.5); }},
        {"showText", [](auto& w) { w.showText(u"x\u2603y"); }},
        {"showTextEmpty", [](auto& w) { w.showText(u""); }},
        {"showTextEndsAtItsFirstZero", [](auto& w) { w.command(60).i32(3).byte('a').byte(0).byte(0xE9); }},
        {"drawTextLoneHighSurrogateAtTheEnd", [](auto& w) { w.drawText(0, 0, u"a\xD83D", 0xFF000000); }},
        {"showTextLoneLowSurrogate", [](auto& w) {
             w.showText(
                     u"\xDE00"
                     u"b");
         }},
        {"drawVerticalTextHighSurrogateBeforeAnotherCharacter", [](auto& w) { w.drawVerticalText(1, 2, u"\xD83Dx\xD83D\xD83D", 0xFF000000, false); }},
        {"drawVerticalText", [](auto& w) { w.drawVerticalText(1, 2, u"up", 0x99000000, true); }},
        {"addFillRect", [](auto& w) { w.addFillRect(1.5f, 2, 3, 4, 0x80FF0000); }},
        {"paintStripedRect", [](auto& w) { w.paintStripedRect(-5, 6, 10, 20, 0xFF000000, 0xFFFFFFFF, -7, 4); }},
        {"blurRect", [](auto& w) { w.blurRect(1, 2, 3, 4, 0.5f, 1.5f); }},
        {"paintWaveform", [](auto& w) {
             w.paintWaveform(3, 4, 2, 10, 2).boolean(true);
             w.boolean(true).colour(0xFF102030).byte(1).byte(2).byte(3).byte(4);
             w.boolean(false);
         }},
        {"saveToPng", [](auto& w) { w.saveToPng(IMAGE, u"/tmp/\u00e9.png", LISTENER); }},
        {"endPatch", [](auto& w) { w.endPatch(MESH); }},
        {"meshMoveTo", [](auto& w) { w.meshMoveTo(MESH, 1, 2); }},
        {"meshLineTo", [](auto& w) { w.meshLineTo(MESH, 3, 4); }},
        {"meshCurveTo", [](auto& w) { w.meshCurveTo(MESH, 1, 2, 3, 4, 5, 6); }},
        {"setCornerColor", [](auto& w) { w.setCornerColor(MESH, 3, 0xFF00FF00); }},
        {"createDamagedAreaOutput", [](auto& w) { w.createDamagedAreaOutput(DAMAGED, 30, 1, 2, 3, 4); }},
        {"createOffScreenImageWithPixelData", [](auto& w) { w.createOffScreenImageWithPixelData(30, 4096, 4, 3, 16, 1); }},
        {"createMetalWindowSurface", [](auto& w) { w.createMetalWindowSurface(30, 0x1234, 640, 480); }},
        {"resizeWindowSurface", [](auto& w) { w.resizeWindowSurface(WINDOW, 100, 50); }},
        {"setDamagedAreas", [](auto& w) { w.setDamagedAreas(WINDOW, 2, AREAS); }},
        {"setDamagedAreasNoneForZero", [](auto& w) { w.setDamagedAreas(WINDOW, 0, {}); }},
        {"setDamagedAreasNoneForNegative", [](auto& w) { w.setDamagedAreas(WINDOW, -3, {}); }},
        {"setDamagedAreasForMetalDrawable", [](auto& w) { w.setDamagedAreasForMetalDrawable(WINDOW, 1, std::span(AREAS, 1), 77, 0.5); }},
        {"setExposedArea", [](auto& w) { w.setExposedArea(WINDOW, AREAS[1]); }},
        {"bindCustomResourceClass", [](auto& w) { w.bindCustomResourceClass(2, u"test.Framed"); }},
        {"createCustomResource", [](auto& w) { w.createCustomResource(1, 30).i32(-7); }},
        {"invokeCustomMethod", [](auto& w) { w.invokeCustomMethod(CUSTOM, 1).f64(2.5); }},
        {"batchedCommandsNativeData", [](auto& w) { w.batchedCommands().byte(1).i32(2).i32(64).i64(0x7000); }},
        {"batchedCommandsNoData", [](auto& w) { w.batchedCommands().byte(2).i32(2).i32(64); }},
        {"firstIdWithoutMeaning", [](auto& w) { w.command(86); }},
        {"lastIdWithoutMeaning", [](auto& w) { w.command(255); }},
        // Which the backends read differently: no oversampling, a batch of negative size.
        {"paintWaveformWithoutOversampling",
         [](auto& w) {
             w.paintWaveform(1, 2, 1, 4, 0).boolean(false).boolean(true).colour(1).byte(1).byte(2);
         }},
        {"batchedCommandsInline",
         [](auto& w) {
             w.batchedCommands().byte(0).i32(1).i32(208);
             w.batchQuad(1, 0, 0, 4, 4, {}, {}, 1, 2);
         }},
        {"batchedCommandsOfNegativeSize", [](auto& w) { w.batchedCommands().byte(0).i32(1).i32(-1); }},
};

}  // namespace

std::span<const RenderCommandExample> renderCommandExamples() {
    return EXAMPLES;
}

const RenderCommandExample& renderCommandExample(std::string_view name) {
    const auto* example = std::ranges::find(EXAMPLES, name, &RenderCommandExample::name);
    if (example == std::end(EXAMPLES)) {
        throw std::out_of_range("no render-command example " + std::string(name));
    }
    return *example;
}

}  // namespace harlix::testing
