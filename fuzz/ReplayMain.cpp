// Runs a fuzz target once over each input named, as libFuzzer runs it over
// its arguments (ReplayInputs.h). The sanitizer build replays the seeds and
// the inputs that found faults as ordinary tests.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "ReplayInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    const std::optional<std::vector<std::filesystem::path>> files =
            harlix::fuzzing::replayInputs(argc - 1, argv + 1);
    if (!files) {
        return 1;
    }
    for (const auto& file : *files) {
        // The last one named is the one that failed.
        std::fprintf(stderr, "Running: %s\n", file.c_str());
        const std::optional<std::vector<uint8_t>> bytes = harlix::fuzzing::readInput(file);
        if (!bytes) {
            return 1;
        }
        // Exactly the input's size, as libFuzzer hands it over.
        const std::vector<uint8_t> input(bytes->begin(), bytes->end());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Replayed %zu inputs\n", files->size());
    return 0;
}
