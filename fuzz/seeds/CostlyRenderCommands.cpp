#include "CostlyRenderCommands.h"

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

}  // namespace

void costlyRenderCommands() {
    fullWindowPaints();
}

}  // namespace harlix::fuzzing::seeds
