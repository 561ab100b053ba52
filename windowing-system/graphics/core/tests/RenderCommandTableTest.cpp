// Every command that does not end the process, decoded with its operands into
// recording objects: followed by a save, it must leave exactly the save to
// run next; cut by one byte, it must not run at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"
#include "graphics/RenderCommandExamples.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

// What the example of the name does.
struct CommandCase {
    const char* name;
    Lines expected;
    // Where the save after the command goes.
    const char* nextOutput = "out";
    // What a command that fails half-way leaves behind.
    Lines whenCut = {};
};

class RenderCommandTableTest : public ExecutorTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RenderCommandTableTest, RunsWithItsOperandsAndLeavesTheNextCommandInPlace) {
    RenderCommandWriter writer;
    renderCommandExample(GetParam().name).write(writer);
    writer.save();
    run(writer);
    Lines expected = GetParam().expected;
    expected.push_back(std::string(GetParam().nextOutput) + ".save()");
    EXPECT_EQ(lines(), expected);
}

TEST_P(RenderCommandTableTest, CutByOneByteEndsTheStreamWithoutRunningIt) {
    RenderCommandWriter writer;
    renderCommandExample(GetParam().name).write(writer);
    std::vector<uint8_t> bytes = writer.data();
    bytes.pop_back();
    EXPECT_THROW(run(bytes, 1), base::core::EOSException);
    EXPECT_EQ(lines(), GetParam().whenCut);
}

// Colour bytes are multiples of 0x33, which decode to 0, 0.2, 0.4, 0.6, 0.8 and 1.
const CommandCase CASES[] = {
        {"save", {"out.save()"}},
        {"commandWordUpperBitsIgnored", {"out.save()"}},
        {"restore", {"out.restore()"}},
        {"clip", {"out.clip()"}},
        {"translate", {"out.translate(1.5, -2)"}},
        {"rotate", {"out.rotate(0.75)"}},
        {"scale", {"out.scale(2, -0.5)"}},
        {"setFontFace", {"out.setFontFace(face)"}},
        {"setAdjustedColor", {"out.doSetColor(rgba(0.2, 0.4, 0.6, 0.8))"}},
        {"setExactColor", {"out.doSetColor(rgba(1, 0, 0.4, 0.2))"}},
        {"setColorPattern", {"out.setColorPattern(gradient)"}},
        {"setLineWidth", {"out.setLineWidth(3.25)"}},
        {"setDash", {"out.setDash([1, 2.5], 0.5)"}},
        {"setDashEmpty", {"out.setDash([], 4)"}},
        {"setFillRule", {"out.setFillRule(1)"}},
        {"setLineCap", {"out.setLineCap(2)"}},
        {"setLineJoin", {"out.setLineJoin(1)"}},
        {"setMiterLimit", {"out.setMiterLimit(10)"}},
        {"setOperator", {"out.setOperator(5)"}},
        {"setAntiAliasMode", {"out.setAntiAliasMode(3)"}},
        {"setTolerance", {"out.setTolerance(0.125)"}},
        {"newPath", {"out.newPath()"}},
        {"newSubPath", {"out.newSubPath()"}},
        {"copyPath", {"out.copyPath()"}},
        {"closePath", {"out.closePath()"}},
        {"moveTo", {"out.moveTo(1, 2)"}},
        {"relMoveTo", {"out.relMoveTo(-1, -2)"}},
        {"lineTo", {"out.lineTo(3, 4)"}},
        {"relLineTo", {"out.relLineTo(-3, -4)"}},
        {"setColorAdjustment", {}},
        {"arc", {"out.arc(1, 2, 3, 4, 5)"}},
        {"arcNegative", {"out.arcNegative(5, 4, 3, 2, 1)"}},
        {"curveTo", {"out.curveTo(1, 2, 3, 4, 5, 6)"}},
        {"relCurveTo", {"out.relCurveTo(6, 5, 4, 3, 2, 1)"}},
        {"rectangle", {"out.rectangle(1, 2, 30, 40)"}},
        {"fill", {"out.fill()"}},
        {"fillPreserve", {"out.fillPreserve()"}},
        {"paint", {"out.paint()"}},
        {"paintWithAlpha", {"out.paintWithAlpha(0.5)"}},
        {"roundedRectangle", {"out.roundedRectangle(1, 2, 3, 4, 5, 9)"}},
        {"embossRoundedRectangle",
         {"out.embossRoundedRectangle(1, 2, 3, 4, 5, rgba(1, 1, 1, 1), rgba(0, 0, 0, 1), 6)"}},
        {"createOffScreenImage", {"executor.createOffScreenImage(4, 3, 2)"}},
        {"appendPath", {"out.appendPath(path)"}},
        {"deleteResource", {"plain.beforeDelete()", "plain.destroyed()"}},
        {"deleteResourceNotRegistered", {}},
        {"paintOffscreenImage", {"out.paintOffscreenImage(image, 1, 2, 3)"}},
        {"paintOffscreenImageWithAlpha", {"out.paintOffscreenImageWithAlpha(image, 1, 2, 0.25)"}},
        {"maskOffscreenImage", {"out.maskOffscreenImage(image, -1, -2)"}},
        {"shiftArea", {"image.shiftArea(1, -2, 3, 4)"}},
        {"setGraphicsOutput", {}, "otherOut"},
        // The surface's id comes first, the new id after it.
        {"createGraphicsOutput", {"image.createGraphicsOutput()"}},
        {"stroke", {"out.stroke()"}},
        {"strokePreserve", {"out.strokePreserve()"}},
        {"setScaledFont", {"out.setScaledFont(font)"}},
        {"createLinearGradient", {"out.createLinearGradient(1, 2, 3, 4)"}},
        {"addColorStop", {"gradient.addColorStop(0.5, rgba(0.2, 0.4, 0.6, 1))"}},
        {"mask", {"out.mask(image, 1, 2)"}},
        // Weights in 1/256: 0.5 is 128, -1 is -256.
        {"convolute", {"image.convolute(source, [128, -256, 64], 3, 1, 1, 1, 0, 2.5)"}},
        {"convoluteEmptyKernel", {"image.convolute(source, [], 0, 5, 0, 0, 0, 1)"}},
        {"drawTextAscii", {"out.drawText(1.5, -2, \"abc\", rgba(0, 0, 0, 1))"}},
        {"drawTextUtf16", {"out.drawText(0, 0, \"\xC3\xA9\xF0\x9F\x98\x80\", rgba(1, 1, 1, 0))"}},
        {"createRadialGradient", {"out.createRadialGradient(1, 2, 3, 4, 5, 6)"}},
        {"createMeshPattern", {"out.createMeshPattern()"}},
        {"beginPatch", {"mesh.beginPatch()"}},
        {"setFontSize", {"out.setFontSize(12.5)"}},
        {"showText", {"out.showText(\"x\xE2\x98\x83y\")"}},
        {"showTextEmpty", {"out.showText(\"\")"}},
        {"showTextEndsAtItsFirstZero", {"out.showText(\"a\")"}},
        // A label cut inside a surrogate pair: each lone half becomes U+FFFD.
        {"drawTextLoneHighSurrogateAtTheEnd", {"out.drawText(0, 0, \"a\xEF\xBF\xBD\", rgba(0, 0, 0, 1))"}},
        {"showTextLoneLowSurrogate",
         {"out.showText(\"\xEF\xBF\xBD"
          "b\")"}},
        {"drawVerticalTextHighSurrogateBeforeAnotherCharacter",
         {"out.drawVerticalText(1, 2, \"\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\", rgba(0, 0, 0, 1), false)"}},
        {"drawVerticalText", {"out.drawVerticalText(1, 2, \"up\", rgba(0, 0, 0, 0.6), true)"}},
        // Drawn by the flush before the next command.
        {"addFillRect", {"out.fillRectangles([[1.5 2 3 4 80ff0000]])"}},
        {"paintStripedRect",
         {"out.paintStripedRect(-5, 6, 10, 20, rgba(0, 0, 0, 1), rgba(1, 1, 1, 1), -7, 4)"}},
        {"blurRect", {"out.blurRect(1, 2, 3, 4, 0.5, 1.5)"}},
        {"paintWaveform",
         {"out.paintWaveform(3, 4, 2, 10, 2, true)", "out.waveformColumns(\"ff102030 1/2 3/4; -\")"}},
        {"saveToPng", {"image.saveToPng(\"/tmp/\xC3\xA9.png\")", "listener.taskCompleted()"}},
        {"endPatch", {"mesh.endPatch()"}},
        {"meshMoveTo", {"mesh.moveTo(1, 2)"}},
        {"meshLineTo", {"mesh.lineTo(3, 4)"}},
        {"meshCurveTo", {"mesh.curveTo(1, 2, 3, 4, 5, 6)"}},
        {"setCornerColor", {"mesh.setCornerColor(3, rgba(0, 1, 0, 1))"}},
        {"createDamagedAreaOutput", {"damaged.createDamagedAreaOutput(1, 2, 3, 4)"}},
        {"createOffScreenImageWithPixelData",
         {"executor.createOffScreenImageWithPixelData(4096, 4, 3, 16, 1)"}},
        {"createMetalWindowSurface", {"executor.createMetalWindowSurface(4660, 640, 480)"}},
        {"resizeWindowSurface", {"window.resizeWindowSurface(100, 50)"}},
        {"setDamagedAreas", {"window.setDamagedAreas([[1 2 3 4], [-5 6 7 1099511627776]])"}},
        {"setDamagedAreasNoneForZero", {"window.setDamagedAreas([])"}},
        {"setDamagedAreasNoneForNegative", {"window.setDamagedAreas([])"}},
        {"setDamagedAreasForMetalDrawable", {"window.setDamagedAreasForMetalDrawable([[1 2 3 4]], 77, 0.5)"}},
        {"setExposedArea", {"window.setExposedArea([-5 6 7 1099511627776])"}},
        {"bindCustomResourceClass", {}},
        // A resource whose init did not complete is destroyed unregistered.
        {"createCustomResource", {"custom.init(-7)"}, "out", {"custom.destroyed()"}},
        {"invokeCustomMethod", {"custom.invokeMethod(1, 2.5)"}},
        // Mode 1: two i32 and the address after the mode byte.
        {"batchedCommandsNativeData", {"out.batchedCommands(17)"}},
        {"batchedCommandsNoData", {"out.batchedCommands(9)"}},
        {"firstIdWithoutMeaning", {}},
        {"lastIdWithoutMeaning", {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, RenderCommandTableTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
