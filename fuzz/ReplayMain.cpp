// Runs a fuzz target once over each file of the folders given, as libFuzzer
// would run it over a corpus: the sanitizer build replays the seeds and the
// inputs that found faults as ordinary tests.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    if (files.empty()) {
        std::fputs("No inputs to replay\n", stderr);
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The last one named is the one that failed.
        std::fprintf(stderr, "Running: %s\n", file.c_str());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        // Exactly the input's size, as libFuzzer hands it over.
        const std::vector<uint8_t> input(bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Replayed %zu inputs\n", files.size());
    return 0;
}
