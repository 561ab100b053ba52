#include "SeedWriting.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace harlix::fuzzing::seeds {

namespace {

std::filesystem::path seedFolder;

[[noreturn]] void fail(const char* reason) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", reason);
    std::exit(1);
}

void appendU16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

Bytes written(const CommandSeed::Command& command) {
    testing::RenderCommandWriter writer;
    command(writer);
    return writer.data();
}

// A command in the stream: the id, without the rest of its word, and its operands.
constexpr size_t OMITTED_WORD_BYTES = 3;

}  // namespace

void writeInto(const std::filesystem::path& folder) {
    seedFolder = folder;
}

void write(const char* corpus, const char* name, const Bytes& bytes) {
    const std::filesystem::path directory = seedFolder / corpus;
    std::filesystem::create_directories(directory);
    std::ofstream(directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void append(Bytes& bytes, std::span<const uint8_t> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

CommandSeed& CommandSeed::add(const Command& command) {
    const Bytes word = written(command);
    mStream.push_back(word[0]);
    mStream.insert(mStream.end(), word.begin() + 1 + OMITTED_WORD_BYTES, word.end());
    ++mCommands;
    return *this;
}

CommandSeed& CommandSeed::nextStream() {
    if (mCommands > MOST_STREAM_COMMANDS) {
        fail("a stream of the seeds has more than 255 commands");
    }
    mBytes.push_back(static_cast<uint8_t>(mCommands));
    append(mBytes, mStream);
    mStream.clear();
    mCommands = 0;
    return *this;
}

CommandSeed& CommandSeed::repeatToLongest(const Command& command) {
    const size_t commandBytes = written(command).size() - OMITTED_WORD_BYTES;
    for (;;) {
        const bool full = mCommands == MOST_STREAM_COMMANDS;
        // A stream begun takes a byte for its count.
        if (length() + commandBytes + (full ? 1 : 0) > LONGEST_INPUT) {
            return *this;
        }
        if (full) {
            nextStream();
        }
        add(command);
    }
}

size_t CommandSeed::length() const {
    // The size, the streams ended, and the one going on with its count.
    return 4 + mBytes.size() + 1 + mStream.size();
}

void CommandSeed::write(const char* name) {
    nextStream();
    if (4 + mBytes.size() > LONGEST_INPUT) {
        fail("a render-command seed is longer than the fuzz targets take");
    }
    Bytes sized;
    appendU16(sized, mSize.width - 1);
    appendU16(sized, mSize.height - 1);
    append(sized, mBytes);
    seeds::write("render-commands", name, sized);
}

}  // namespace harlix::fuzzing::seeds
