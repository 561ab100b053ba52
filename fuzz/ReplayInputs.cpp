#include "ReplayInputs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace harlix::fuzzing {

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

std::optional<std::vector<fs::path>> replayInputs(int count, char** arguments) {
    std::vector<fs::path> inputs;
    for (int i = 0; i < count; ++i) {
        if (!addInputs(arguments[i], inputs)) {
            return std::nullopt;
        }
    }
    if (inputs.empty()) {
        std::fputs("No inputs to replay\n", stderr);
        return std::nullopt;
    }
    return inputs;
}

std::optional<std::vector<uint8_t>> readInput(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        cannotReplay(file, "it cannot be opened");
        return std::nullopt;
    }
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace harlix::fuzzing
