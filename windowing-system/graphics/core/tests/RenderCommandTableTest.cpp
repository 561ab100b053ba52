// Every command that does not end the process, decoded with its operands into
// recording objects: followed by a save, it must leave exactly the save to
// run next; cut by one byte, it must not run at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

struct CommandCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    Lines expected;
    // Where the save after the command goes.
    const char* nextOutput = "out";
    // What a command that fails half-way leaves behind.
    Lines whenCut = {};
};

class RenderCommandTableTest : public ExecutorTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RenderCommandTableTest, RunsWithItsOperandsAndLeavesTheNextCommandInPlace) {
    RenderCommandWriter writer;
    GetParam().write(writer);
    writer.save();
    run(writer);
    Lines expected = GetParam().expected;
    expected.push_back(std::string(GetParam().nextOutput) + ".save()");
    EXPECT_EQ(lines(), expected);
}

TEST_P(RenderCommandTableTest, CutByOneByteEndsTheStreamWithoutRunningIt) {
    RenderCommandWriter writer;
    GetParam().write(writer);
    std::vector<uint8_t> bytes = writer.data();
    bytes.pop_back();
    EXPECT_THROW(run(bytes, 1), base::core::EOSException);
    EXPECT_EQ(lines(), GetParam().whenCut);
}

const double DASHES[] = {1, 2.5};
const float KERNEL[] = {0.5f, -1.0f, 0.25f};
const RenderCommandWriter::Rectangle AREAS[] = {{1, 2, 3, 4}, {-5, 6, 7, 1LL << 40}};

// Colour bytes are multiples of 0x33, which decode to 0, 0.2, 0.4, 0.6, 0.8 and 1.
const CommandCase CASES[] = {
        {"save", [](auto& w) { w.save(); }, {"out.save()"}},
        {"commandWordUpperBitsIgnored", [](auto& w) { w.command(0xABCD0100); }, {"out.save()"}},
        {"restore", [](auto& w) { w.restore(); }, {"out.restore()"}},
        {"clip", [](auto& w) { w.clip(); }, {"out.clip()"}},
        {"translate", [](auto& w) { w.translate(1.5, -2); }, {"out.translate(1.5, -2)"}},
        {"rotate", [](auto& w) { w.rotate(0.75); }, {"out.rotate(0.75)"}},
        {"scale", [](auto& w) { w.scale(2, -0.5); }, {"out.scale(2, -0.5)"}},
        {"setFontFace", [](auto& w) { w.setFontFace(FACE); }, {"out.setFontFace(face)"}},
        {"setAdjustedColor",
         [](auto& w) { w.setAdjustedColor(0xCC336699); },
         {"out.doSetColor(rgba(0.2, 0.4, 0.6, 0.8))"}},
        {"setExactColor",
         [](auto& w) { w.setExactColor(0x33FF0066); },
         {"out.doSetColor(rgba(1, 0, 0.4, 0.2))"}},
        {"setColorPattern", [](auto& w) { w.setColorPattern(GRADIENT); }, {"out.setColorPattern(gradient)"}},
        {"setLineWidth", [](auto& w) { w.setLineWidth(3.25); }, {"out.setLineWidth(3.25)"}},
        {"setDash", [](auto& w) { w.setDash(DASHES, 0.5); }, {"out.setDash([1, 2.5], 0.5)"}},
        {"setDashEmpty", [](auto& w) { w.setDash({}, 4); }, {"out.setDash([], 4)"}},
        {"setFillRule", [](auto& w) { w.setFillRule(1); }, {"out.setFillRule(1)"}},
        {"setLineCap", [](auto& w) { w.setLineCap(2); }, {"out.setLineCap(2)"}},
        {"setLineJoin", [](auto& w) { w.setLineJoin(1); }, {"out.setLineJoin(1)"}},
        {"setMiterLimit", [](auto& w) { w.setMiterLimit(10); }, {"out.setMiterLimit(10)"}},
        {"setOperator", [](auto& w) { w.setOperator(5); }, {"out.setOperator(5)"}},
        {"setAntiAliasMode", [](auto& w) { w.setAntiAliasMode(3); }, {"out.setAntiAliasMode(3)"}},
        {"setTolerance", [](auto& w) { w.setTolerance(0.125); }, {"out.setTolerance(0.125)"}},
        {"newPath", [](auto& w) { w.newPath(); }, {"out.newPath()"}},
        {"newSubPath", [](auto& w) { w.newSubPath(); }, {"out.newSubPath()"}},
        {"copyPath", [](auto& w) { w.copyPath(30); }, {"out.copyPath()"}},
        {"closePath", [](auto& w) { w.closePath(); }, {"out.closePath()"}},
        {"moveTo", [](auto& w) { w.moveTo(1, 2); }, {"out.moveTo(1, 2)"}},
        {"relMoveTo", [](auto& w) { w.relMoveTo(-1, -2); }, {"out.relMoveTo(-1, -2)"}},
        {"lineTo", [](auto& w) { w.lineTo(3, 4); }, {"out.lineTo(3, 4)"}},
        {"relLineTo", [](auto& w) { w.relLineTo(-3, -4); }, {"out.relLineTo(-3, -4)"}},
        {"setColorAdjustment", [](auto& w) { w.setColorAdjustment(60, 40); }, {}},
        {"arc", [](auto& w) { w.arc(1, 2, 3, 4, 5); }, {"out.arc(1, 2, 3, 4, 5)"}},
        {"arcNegative", [](auto& w) { w.arcNegative(5, 4, 3, 2, 1); }, {"out.arcNegative(5, 4, 3, 2, 1)"}},
        {"curveTo", [](auto& w) { w.curveTo(1, 2, 3, 4, 5, 6); }, {"out.curveTo(1, 2, 3, 4, 5, 6)"}},
        {"relCurveTo", [](auto& w) { w.relCurveTo(6, 5, 4, 3, 2, 1); }, {"out.relCurveTo(6, 5, 4, 3, 2, 1)"}},
        {"rectangle", [](auto& w) { w.rectangle(1, 2, 30, 40); }, {"out.rectangle(1, 2, 30, 40)"}},
        {"fill", [](auto& w) { w.fill(); }, {"out.fill()"}},
        {"fillPreserve", [](auto& w) { w.fillPreserve(); }, {"out.fillPreserve()"}},
        {"paint", [](auto& w) { w.paint(); }, {"out.paint()"}},
        {"paintWithAlpha", [](auto& w) { w.paintWithAlpha(0.5); }, {"out.paintWithAlpha(0.5)"}},
        {"roundedRectangle",
         [](auto& w) { w.roundedRectangle(1, 2, 3, 4, 5, 9); },
         {"out.roundedRectangle(1, 2, 3, 4, 5, 9)"}},
        {"embossRoundedRectangle",
         [](auto& w) { w.embossRoundedRectangle(1, 2, 3, 4, 5, 0xFFFFFFFF, 0xFF000000, 6); },
         {"out.embossRoundedRectangle(1, 2, 3, 4, 5, rgba(1, 1, 1, 1), rgba(0, 0, 0, 1), 6)"}},
        {"createOffScreenImage",
         [](auto& w) { w.createOffScreenImage(30, 4, 3, 2); },
         {"executor.createOffScreenImage(4, 3, 2)"}},
        {"appendPath", [](auto& w) { w.appendPath(PATH); }, {"out.appendPath(path)"}},
        {"deleteResource",
         [](auto& w) { w.deleteResource(PLAIN); },
         {"plain.beforeDelete()", "plain.destroyed()"}},
        {"deleteResourceNotRegistered", [](auto& w) { w.deleteResource(999); }, {}},
        {"paintOffscreenImage",
         [](auto& w) { w.paintOffscreenImage(IMAGE, 1, 2, 3); },
         {"out.paintOffscreenImage(image, 1, 2, 3)"}},
        {"paintOffscreenImageWithAlpha",
         [](auto& w) { w.paintOffscreenImageWithAlpha(IMAGE, 1, 2, 0.25); },
         {"out.paintOffscreenImageWithAlpha(image, 1, 2, 0.25)"}},
        {"maskOffscreenImage",
         [](auto& w) { w.maskOffscreenImage(IMAGE, -1, -2); },
         {"out.maskOffscreenImage(image, -1, -2)"}},
        {"shiftArea", [](auto& w) { w.shiftArea(IMAGE, 1, -2, 3, 4); }, {"image.shiftArea(1, -2, 3, 4)"}},
        {"setGraphicsOutput", [](auto& w) { w.setGraphicsOutput(OTHER_OUT); }, {}, "otherOut"},
        // The surface's id comes first, the new id after it.
        {"createGraphicsOutput",
         [](auto& w) { w.createGraphicsOutput(IMAGE, 30); },
         {"image.createGraphicsOutput()"}},
        {"stroke", [](auto& w) { w.stroke(); }, {"out.stroke()"}},
        {"strokePreserve", [](auto& w) { w.strokePreserve(); }, {"out.strokePreserve()"}},
        {"setScaledFont", [](auto& w) { w.setScaledFont(FONT); }, {"out.setScaledFont(font)"}},
        {"createLinearGradient",
         [](auto& w) { w.createLinearGradient(30, 1, 2, 3, 4); },
         {"out.createLinearGradient(1, 2, 3, 4)"}},
        {"addColorStop",
         [](auto& w) { w.addColorStop(GRADIENT, 0.5, 0xFF336699); },
         {"gradient.addColorStop(0.5, rgba(0.2, 0.4, 0.6, 1))"}},
        {"mask", [](auto& w) { w.mask(IMAGE, 1, 2); }, {"out.mask(image, 1, 2)"}},
        // Weights in 1/256: 0.5 is 128, -1 is -256.
        {"convolute",
         [](auto& w) { w.convolute(IMAGE, SOURCE, 3, 1, KERNEL, 1, 1, 0, 2.5f); },
         {"image.convolute(source, [128, -256, 64], 3, 1, 1, 1, 0, 2.5)"}},
        {"convoluteEmptyKernel",
         [](auto& w) { w.convolute(IMAGE, SOURCE, 0, 5, {}, 0, 0, 0, 1); },
         {"image.convolute(source, [], 0, 5, 0, 0, 0, 1)"}},
        {"drawTextAscii",
         [](auto& w) { w.drawText(1.5, -2, u"abc", 0xFF000000); },
         {"out.drawText(1.5, -2, \"abc\", rgba(0, 0, 0, 1))"}},
        {"drawTextUtf16",
         [](auto& w) { w.drawText(0, 0, u"\u00e9\U0001F600", 0x00FFFFFF); },
         {"out.drawText(0, 0, \"\xC3\xA9\xF0\x9F\x98\x80\", rgba(1, 1, 1, 0))"}},
        {"createRadialGradient",
         [](auto& w) { w.createRadialGradient(30, 1, 2, 3, 4, 5, 6); },
         {"out.createRadialGradient(1, 2, 3, 4, 5, 6)"}},
        {"createMeshPattern", [](auto& w) { w.createMeshPattern(30); }, {"out.createMeshPattern()"}},
        {"beginPatch", [](auto& w) { w.beginPatch(MESH); }, {"mesh.beginPatch()"}},
        {"setFontSize", [](auto& w) { w.setFontSize(12.5); }, {"out.setFontSize(12.5)"}},
        {"showText", [](auto& w) { w.showText(u"x\u2603y"); }, {"out.showText(\"x\xE2\x98\x83y\")"}},
        {"showTextEmpty", [](auto& w) { w.showText(u""); }, {"out.showText(\"\")"}},
        {"showTextEndsAtItsFirstZero",
         [](auto& w) { w.command(60).i32(3).byte('a').byte(0).byte(0xE9); },
         {"out.showText(\"a\")"}},
        // A label cut inside a surrogate pair: each lone half becomes U+FFFD.
        {"drawTextLoneHighSurrogateAtTheEnd",
         [](auto& w) { w.drawText(0, 0, u"a\xD83D", 0xFF000000); },
         {"out.drawText(0, 0, \"a\xEF\xBF\xBD\", rgba(0, 0, 0, 1))"}},
        {"showTextLoneLowSurrogate",
         [](auto& w) {
             w.showText(
                     u"\xDE00"
                     u"b");
         },
         {"out.showText(\"\xEF\xBF\xBD"
          "b\")"}},
        {"drawVerticalTextHighSurrogateBeforeAnotherCharacter",
         [](auto& w) { w.drawVerticalText(1, 2, u"\xD83Dx\xD83D\xD83D", 0xFF000000, false); },
         {"out.drawVerticalText(1, 2, \"\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\", rgba(0, 0, 0, 1), false)"}},
        {"drawVerticalText",
         [](auto& w) { w.drawVerticalText(1, 2, u"up", 0x99000000, true); },
         {"out.drawVerticalText(1, 2, \"up\", rgba(0, 0, 0, 0.6), true)"}},
        // Drawn by the flush before the next command.
        {"addFillRect",
         [](auto& w) { w.addFillRect(1.5f, 2, 3, 4, 0x80FF0000); },
         {"out.fillRectangles([[1.5 2 3 4 80ff0000]])"}},
        {"paintStripedRect",
         [](auto& w) { w.paintStripedRect(-5, 6, 10, 20, 0xFF000000, 0xFFFFFFFF, -7, 4); },
         {"out.paintStripedRect(-5, 6, 10, 20, rgba(0, 0, 0, 1), rgba(1, 1, 1, 1), -7, 4)"}},
        {"blurRect",
         [](auto& w) { w.blurRect(1, 2, 3, 4, 0.5f, 1.5f); },
         {"out.blurRect(1, 2, 3, 4, 0.5, 1.5)"}},
        {"paintWaveform",
         [](auto& w) {
             w.paintWaveform(3, 4, 2, 10, 2).boolean(true);
             w.boolean(true).colour(0xFF102030).byte(1).byte(2).byte(3).byte(4);
             w.boolean(false);
         },
         {"out.paintWaveform(3, 4, 2, 10, 2, true)", "out.waveformColumns(\"ff102030 1/2 3/4; -\")"}},
        {"saveToPng",
         [](auto& w) { w.saveToPng(IMAGE, u"/tmp/\u00e9.png", LISTENER); },
         {"image.saveToPng(\"/tmp/\xC3\xA9.png\")", "listener.taskCompleted()"}},
        {"endPatch", [](auto& w) { w.endPatch(MESH); }, {"mesh.endPatch()"}},
        {"meshMoveTo", [](auto& w) { w.meshMoveTo(MESH, 1, 2); }, {"mesh.moveTo(1, 2)"}},
        {"meshLineTo", [](auto& w) { w.meshLineTo(MESH, 3, 4); }, {"mesh.lineTo(3, 4)"}},
        {"meshCurveTo",
         [](auto& w) { w.meshCurveTo(MESH, 1, 2, 3, 4, 5, 6); },
         {"mesh.curveTo(1, 2, 3, 4, 5, 6)"}},
        {"setCornerColor",
         [](auto& w) { w.setCornerColor(MESH, 3, 0xFF00FF00); },
         {"mesh.setCornerColor(3, rgba(0, 1, 0, 1))"}},
        {"createDamagedAreaOutput",
         [](auto& w) { w.createDamagedAreaOutput(DAMAGED, 30, 1, 2, 3, 4); },
         {"damaged.createDamagedAreaOutput(1, 2, 3, 4)"}},
        {"createOffScreenImageWithPixelData",
         [](auto& w) { w.createOffScreenImageWithPixelData(30, 4096, 4, 3, 16, 1); },
         {"executor.createOffScreenImageWithPixelData(4096, 4, 3, 16, 1)"}},
        {"createMetalWindowSurface",
         [](auto& w) { w.createMetalWindowSurface(30, 0x1234, 640, 480); },
         {"executor.createMetalWindowSurface(4660, 640, 480)"}},
        {"resizeWindowSurface",
         [](auto& w) { w.resizeWindowSurface(WINDOW, 100, 50); },
         {"window.resizeWindowSurface(100, 50)"}},
        {"setDamagedAreas",
         [](auto& w) { w.setDamagedAreas(WINDOW, 2, AREAS); },
         {"window.setDamagedAreas([[1 2 3 4], [-5 6 7 1099511627776]])"}},
        {"setDamagedAreasNoneForZero",
         [](auto& w) { w.setDamagedAreas(WINDOW, 0, {}); },
         {"window.setDamagedAreas([])"}},
        {"setDamagedAreasNoneForNegative",
         [](auto& w) { w.setDamagedAreas(WINDOW, -3, {}); },
         {"window.setDamagedAreas([])"}},
        {"setDamagedAreasForMetalDrawable",
         [](auto& w) { w.setDamagedAreasForMetalDrawable(WINDOW, 1, std::span(AREAS, 1), 77, 0.5); },
         {"window.setDamagedAreasForMetalDrawable([[1 2 3 4]], 77, 0.5)"}},
        {"setExposedArea",
         [](auto& w) { w.setExposedArea(WINDOW, AREAS[1]); },
         {"window.setExposedArea([-5 6 7 1099511627776])"}},
        {"bindCustomResourceClass", [](auto& w) { w.bindCustomResourceClass(2, u"test.Framed"); }, {}},
        // A resource whose init did not complete is destroyed unregistered.
        {"createCustomResource",
         [](auto& w) { w.createCustomResource(1, 30).i32(-7); },
         {"custom.init(-7)"},
         "out",
         {"custom.destroyed()"}},
        {"invokeCustomMethod",
         [](auto& w) { w.invokeCustomMethod(CUSTOM, 1).f64(2.5); },
         {"custom.invokeMethod(1, 2.5)"}},
        // Mode 1: two i32 and the address after the mode byte.
        {"batchedCommandsNativeData",
         [](auto& w) { w.batchedCommands().byte(1).i32(2).i32(64).i64(0x7000); },
         {"out.batchedCommands(17)"}},
        {"batchedCommandsNoData",
         [](auto& w) { w.batchedCommands().byte(2).i32(2).i32(64); },
         {"out.batchedCommands(9)"}},
        {"firstIdWithoutMeaning", [](auto& w) { w.command(86); }, {}},
        {"lastIdWithoutMeaning", [](auto& w) { w.command(255); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, RenderCommandTableTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
