// Replays render-command inputs on the Cairo and the Skia backend, each into
// an image of the size it asks for, as the fuzz targets drew it, and into one
// of a window's size, and ends with status 1 when one took more than the
// bound of processor time on either: hostile geometry must stay cheap on a
// window, and on a small image, round whose clip drawings are cut closest.
//
//   bounded-replay BOUND_SECONDS INPUT-OR-FOLDER...   (as libFuzzer takes them)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "RenderCommandFuzzing.h"
#include "ReplayInputs.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace {

using harlix::fuzzing::TargetSize;

constexpr TargetSize WINDOW{TargetSize::WIDEST, TargetSize::HIGHEST};

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// At the size the input asks for when `instead` is none.
template <class Executor>
double secondsToReplay(const std::vector<uint8_t>& input, std::optional<TargetSize> instead) {
    const double start = processorSeconds();
    harlix::fuzzing::runOnBackend<Executor>(input.data(), input.size(), instead);
    return processorSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: bounded-replay BOUND_SECONDS INPUT-OR-FOLDER...\n", stderr);
        return 2;
    }
    const double bound = std::strtod(argv[1], nullptr);
    const std::optional<std::vector<std::filesystem::path>> inputs =
            harlix::fuzzing::replayInputs(argc - 2, argv + 2);
    if (!inputs) {
        return 1;
    }
    int slow = 0;
    for (const auto& path : *inputs) {
        const std::optional<std::vector<uint8_t>> input = harlix::fuzzing::readInput(path);
        if (!input) {
            return 1;
        }
        std::printf("%s\n", path.filename().c_str());
        for (const std::optional<TargetSize> size : {std::optional<TargetSize>(), std::optional(WINDOW)}) {
            const double cairo =
                    secondsToReplay<harlix::graphics::CairoNativeRenderCommandExecutor>(*input, size);
            const double skia = secondsToReplay<harlix::graphics::SkiaRenderCommandExecutor>(*input, size);
            const bool tooSlow = cairo > bound || skia > bound;
            slow += tooSlow ? 1 : 0;
            std::printf("  %-16s cairo %7.3f s  skia %7.3f s%s\n",
                        size ? "at window size" : "at its own size", cairo, skia,
                        tooSlow ? "  TOO SLOW" : "");
        }
    }
    std::printf("Replayed %zu inputs at their own sizes and at %d x %d, %d times over %.1f s\n",
                inputs->size(), WINDOW.width, WINDOW.height, slow, bound);
    return slow > 0 ? 1 : 0;
}
