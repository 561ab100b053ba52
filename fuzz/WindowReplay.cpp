// Replays render-command inputs on the Cairo and the Skia backend into an
// image of a window's size, whatever size each input asks for, and ends with
// status 1 when one took more than the bound of processor time on either:
// hostile geometry costs what it costs on the fuzz targets' small images.
//
//   window-replay BOUND_SECONDS FOLDER...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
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

template <class Executor>
double secondsToReplay(const std::vector<uint8_t>& input) {
    const double start = processorSeconds();
    harlix::fuzzing::runOnBackend<Executor>(input.data(), input.size(), WINDOW);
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
        std::fputs("usage: window-replay BOUND_SECONDS FOLDER...\n", stderr);
        return 2;
    }
    const double bound = std::strtod(argv[1], nullptr);
    const std::vector<std::filesystem::path> inputs = inputsIn(argc - 2, argv + 2);
    int slow = 0;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        const double cairo = secondsToReplay<harlix::graphics::CairoNativeRenderCommandExecutor>(input);
        const double skia = secondsToReplay<harlix::graphics::SkiaRenderCommandExecutor>(input);
        const bool tooSlow = cairo > bound || skia > bound;
        slow += tooSlow ? 1 : 0;
        std::printf("%-72s cairo %7.3f s  skia %7.3f s%s\n", path.filename().c_str(), cairo, skia,
                    tooSlow ? "  TOO SLOW" : "");
    }
    std::printf("Replayed %zu inputs at %d x %d, %d over %.1f s\n", inputs.size(), WINDOW.width,
                WINDOW.height, slow, bound);
    return inputs.empty() || slow > 0 ? 1 : 0;
}
