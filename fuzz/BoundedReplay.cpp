// Replays render-command inputs on the Cairo and the Skia backend, each into
// an image of the size it asks for and into one of a window's size, and ends
// with status 1 when one took more than the bound of processor time on
// either: hostile geometry costs at a window's size what it costs on the fuzz
// targets' small images, and a small image, round which drawings are cut
// closest, costs no more than it did when the fuzz target tried it.
//
//   bounded-replay BOUND_SECONDS FOLDER...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "RenderCommandFuzzing.h"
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

std::vector<std::filesystem::path> inputsIn(int count, char** folders) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 0; i < count; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(folders[i])) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: bounded-replay BOUND_SECONDS FOLDER...\n", stderr);
        return 2;
    }
    const double bound = std::strtod(argv[1], nullptr);
    const std::vector<std::filesystem::path> inputs = inputsIn(argc - 2, argv + 2);
    int slow = 0;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        std::printf("%s\n", path.filename().c_str());
        for (const std::optional<TargetSize> size : {std::optional<TargetSize>(), std::optional(WINDOW)}) {
            const double cairo =
                    secondsToReplay<harlix::graphics::CairoNativeRenderCommandExecutor>(input, size);
            const double skia = secondsToReplay<harlix::graphics::SkiaRenderCommandExecutor>(input, size);
            const bool tooSlow = cairo > bound || skia > bound;
            slow += tooSlow ? 1 : 0;
            std::printf("  %-16s cairo %7.3f s  skia %7.3f s%s\n",
                        size ? "at window size" : "at its own size", cairo, skia,
                        tooSlow ? "  TOO SLOW" : "");
        }
    }
    std::printf("Replayed %zu inputs at their own sizes and at %d x %d, %d times over %.1f s\n",
                inputs.size(), WINDOW.width, WINDOW.height, slow, bound);
    return inputs.empty() || slow > 0 ? 1 : 0;
}
