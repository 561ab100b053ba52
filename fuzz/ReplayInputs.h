#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace harlix::fuzzing {

// The inputs a replay program's arguments name, as libFuzzer takes them: each
// argument is an input file, or a folder whose files, in the order of their
// names, are inputs. None, after a message on standard error, when an
// argument is neither or names no input at all: a crash (an abort, status
// 134) is kept for the faults of the code under test.
std::optional<std::vector<std::filesystem::path>> replayInputs(int count, char** arguments);

// The bytes of an input; none, after a message, when it cannot be opened.
std::optional<std::vector<uint8_t>> readInput(const std::filesystem::path& file);

}  // namespace harlix::fuzzing
