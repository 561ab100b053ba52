#include "CostlyRenderCommands.h"

#include <array>
#include <numbers>

#include "SeedWriting.h"

namespace harlix::fuzzing::seeds {

namespace {

constexpr TargetSize WINDOW{TargetSize::WIDEST, TargetSize::HIGHEST};

// As many paints of the whole target as the longest input holds, on a
// window: the most pixels a stream of the fuzz targets asks for, work a
// frame may honestly ask for. The fuzz targets' time-out is set from what it
// costs (fuzz/run-fuzzers), and the replay keeps measuring it.
void fullWindowPaints() {
    CommandSeed(WINDOW)
            .repeatToLongest([](auto& w) { w.paint(); })
            .write("full-window-paints-filling-the-longest-input");
}

// One dashed stroke along curves reaching hundreds of millions of units,
// under a transform that shrinks one axis a millionfold and stretches the
// other as much: Skia took more than half a minute over it, where cairo
// takes milliseconds.
void dashedCurvesUnderANearlySingularTransform() {
    constexpr double FAR = 5e8;
    CommandSeed()
            .add([](auto& w) { w.translate(4, 2); })
            .add([](auto& w) { w.rotate(0.3); })
            .add([](auto& w) { w.scale(1e-6, 1e6); })
            .add([](auto& w) { w.rotate(std::numbers::pi); })
            .add([](auto& w) { w.setDash(std::array<double, 2>{5149, 1716}, 0); })
            .add([](auto& w) { w.moveTo(0, FAR); })
            .add([](auto& w) { w.curveTo(-FAR, 0, -FAR, 0, -FAR, 0); })
            .add([](auto& w) { w.curveTo(-FAR, FAR, 0, FAR, 0, 0); })
            .add([](auto& w) { w.curveTo(FAR, -FAR, -FAR, 0, 0, -FAR); })
            .add([](auto& w) { w.stroke(); })
            .write("finding-dashed-curves-under-a-nearly-singular-transform");
}

// A square round the window, within the box its strokes are cut to but
// beyond what they can show, dashed half a pixel on and half a pixel off,
// stroked again and again: each stroke walks as many dashes that cannot show
// as a drawing command may, thousands of times over.
void dashedStrokesJustBeyondWhatShows() {
    constexpr double SIDE = 4000;
    CommandSeed(WINDOW)
            .add([](auto& w) { w.setDash(std::array<double, 2>{0.5, 0.5}, 0); })
            .add([](auto& w) { w.moveTo(-SIDE, -SIDE); })
            .add([](auto& w) { w.lineTo(SIDE, -SIDE); })
            .add([](auto& w) { w.lineTo(SIDE, SIDE); })
            .add([](auto& w) { w.lineTo(-SIDE, SIDE); })
            .add([](auto& w) { w.closePath(); })
            .repeatToLongest([](auto& w) { w.strokePreserve(); })
            .write("finding-dashed-strokes-again-and-again-just-beyond-what-shows");
}

}  // namespace

void costlyRenderCommands() {
    fullWindowPaints();
    dashedCurvesUnderANearlySingularTransform();
    dashedStrokesJustBeyondWhatShows();
}

}  // namespace harlix::fuzzing::seeds
