// Runs a fuzz target once over each input named, as libFuzzer runs it over
// its arguments: each argument is an input file, or a folder whose files are
// inputs. The sanitizer build replays the seeds and the inputs that found
// faults as ordinary tests.
//
// An argument that is neither, or an input that cannot be opened, ends the
// replay with a message and status 1: a crash (an abort, status 134) is kept
// for the faults of the code under test.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool cannotReplay(const fs::path& path, const std::string& reason) {
    std::fprintf(stderr, "Cannot replay %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

// Adds the files of the folder, in the order of their names.
bool addFolder(const fs::path& folder, std::vector<fs::path>& inputs) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // What is no file (a folder, a dangling link) holds no input.
        std::error_code typeError;
        if (entry->is_regular_file(typeError)) {
            files.push_back(entry->path());
        }
    }
    if (error) {
        return cannotReplay(folder, error.message());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return true;
}

// Adds the inputs the argument names: itself when it is a file, the files in
// it when it is a folder.
bool addInputs(const fs::path& argument, std::vector<fs::path>& inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(argument, error);
    if (error) {
        return cannotReplay(argument, error.message());
    }
    if (fs::is_directory(status)) {
        return addFolder(argument, inputs);
    }
    if (!fs::is_regular_file(status)) {
        return cannotReplay(argument, "neither a file nor a folder");
    }
    inputs.push_back(argument);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!addInputs(argv[i], files)) {
            return 1;
        }
    }
    if (files.empty()) {
        std::fputs("No inputs to replay\n", stderr);
        return 1;
    }
    for (const auto& file : files) {
        // The last one named is the one that failed.
        std::fprintf(stderr, "Running: %s\n", file.c_str());
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            cannotReplay(file, "it cannot be opened");
            return 1;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        // Exactly the input's size, as libFuzzer hands it over.
        const std::vector<uint8_t> input(bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Replayed %zu inputs\n", files.size());
    return 0;
}
