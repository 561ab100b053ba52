#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "RenderCommandFuzzing.h"
#include "graphics/RenderCommandWriter.h"

// What the seed writers share: the folder they write into, and
// render-command inputs made command by command.
namespace harlix::fuzzing::seeds {

using Bytes = std::vector<uint8_t>;

// The folder the seeds are written into, FOLDER/<corpus>/<seed>.
void writeInto(const std::filesystem::path& folder);
void write(const char* corpus, const char* name, const Bytes& bytes);

void append(Bytes& bytes, std::span<const uint8_t> more);

// The longest input the fuzz targets are handed (libFuzzer's -max_len).
constexpr size_t LONGEST_INPUT = 4096;
// A stream's count of commands is one byte.
constexpr size_t MOST_STREAM_COMMANDS = 255;

// A render-command input: the size of the image drawn into, then streams,
// each the number of its commands, then each command's id and its operands.
class CommandSeed {
public:
    using Command = std::function<void(testing::RenderCommandWriter&)>;

    // Drawn into 32 x 24 pixels unless told otherwise.
    explicit CommandSeed(TargetSize size = {32, 24}) : mSize(size) {}

    CommandSeed& add(const Command& command);
    // The commands added from here on run as a stream of their own.
    CommandSeed& nextStream();
    // Adds the command again and again, each stream holding as many as it
    // can, until the input is as long as the fuzz targets take.
    CommandSeed& repeatToLongest(const Command& command);
    void write(const char* name);

private:
    // The input's length once written.
    size_t length() const;

    TargetSize mSize;
    Bytes mBytes;
    Bytes mStream;
    size_t mCommands = 0;
};

}  // namespace harlix::fuzzing::seeds
