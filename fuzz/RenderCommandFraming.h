#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "FuzzInput.h"

// Which bytes of the input a render command reads as its operands. The
// render-command targets copy exactly those into the stream after the
// command's word, so that a stream holds several commands and none of their
// bytes is read as another command: a command the targets leave out can then
// never run by accident. The sizes are those of the stream format, written
// down here independently of the executor that reads them.
namespace harlix::fuzzing {

enum class Framing {
    // The operands are copied; the next command follows them.
    NEXT,
    // The operands are copied, but the backends read them differently (a
    // waveform's oversampling outside 1 to 6, a batch block of negative
    // size): nothing may follow the command in its stream.
    LAST,
    // The command is left out; what of its operands was taken is dropped.
    LEFT_OUT,
};

// Operands as the executor reads them, copied from the input to the end of a
// stream; fewer, and 0 for values cut short, when the input ends first.
class OperandCopier {
public:
    OperandCopier(FuzzInput& input, std::vector<uint8_t>& stream) : input(input), stream(stream) {}

    void bytes(uint64_t count);
    uint8_t byte();
    // Little-endian, as the stream holds it.
    int32_t i32();
    // A binary string: its header, then its ASCII bytes or UTF-16 units.
    void string();
    // A count of items of itemBytes each, then the items; none when it is negative.
    void counted(uint64_t itemBytes);
    bool inputEnded() const { return input.empty(); }

private:
    std::span<const uint8_t> copy(uint64_t count);

    FuzzInput& input;
    std::vector<uint8_t>& stream;
};

// Takes the operands of the command `id` from the input and appends them to
// the stream. Custom methods (command 83) are framed by frameCustomMethod:
// their operands depend on the resource they call.
Framing frameOperands(uint8_t id, FuzzInput& input, std::vector<uint8_t>& stream);

}  // namespace harlix::fuzzing
