// Every read of a memory input stream, in an order the input chooses, over
// the rest of the input: no read leaves the data, and each keeps to what it
// promises about the position.
//
// Input: flags (bit 0: little-endian stream; bits 1-2: the stream's text
// encoding), the length of the script, the script (pairs of an operation
// and its argument), then the stream's data.

#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/TextEncoding.h"

using namespace base::core;

namespace {

const TextEncoding* const ENCODINGS[] = {&gUTF8, &gASCII, &gUTF16LE, &gUTF16BE};

// A read of a fixed size: on success it moves the position on by exactly
// that much; cut short by the end of the data, it consumes the rest.
template <class Read>
void fixedSizeRead(MemoryInputStream& in, uint64_t size, Read read) {
    const uint64_t before = in.getPosition();
    try {
        read();
    } catch (const EOSException&) {
        fuzzCheck(before + size > in.getLength(), "a fixed-size read fails only at the end of the data");
        fuzzCheck(in.getPosition() == in.getLength(), "a value cut short is consumed");
        return;
    }
    fuzzCheck(in.getPosition() == before + size, "a fixed-size read moves on by its size");
}

void run(MemoryInputStream& in, uint8_t operation, uint8_t argument) {
    unsigned char buffer[256];
    const int maxChars = argument == 0 ? -1 : argument - 1;
    switch (operation % 41) {
        case 0:
            return fixedSizeRead(in, 1, [&] { in.readByte(); });
        case 1: {
            const uint64_t before = in.getPosition();
            const unsigned long count = in.readBytes(buffer, argument);
            fuzzCheck(count <= argument && in.getPosition() == before + count,
                      "readBytes moves on by what it read");
            fuzzCheck(count > 0 || argument == 0 || in.remaining() == 0,
                      "readBytes yields 0 only at the end");
            return;
        }
        case 2:
            return fixedSizeRead(in, argument, [&] { in.readReqBytes(buffer, argument); });
        case 3:
            in.skipBytes(argument);
            return;
        case 4:
            in.seek(argument);
            return;
        case 5:
            return fixedSizeRead(in, 2, [&] { in.readInt16BE(); });
        case 6:
            return fixedSizeRead(in, 2, [&] { in.readInt16LE(); });
        case 7:
            return fixedSizeRead(in, 2, [&] { in.readInt16Native(); });
        case 8:
            return fixedSizeRead(in, 2, [&] { in.readInt16(); });
        case 9:
            return fixedSizeRead(in, 2, [&] { in.readInt16(static_cast<EndianMode>(argument & 1)); });
        case 10:
            return fixedSizeRead(in, 4, [&] { in.readInt32BE(); });
        case 11:
            return fixedSizeRead(in, 4, [&] { in.readInt32LE(); });
        case 12:
            return fixedSizeRead(in, 4, [&] { in.readInt32(); });
        case 13:
            return fixedSizeRead(in, 4, [&] { in.readInt32(static_cast<EndianMode>(argument & 1)); });
        case 14:
            return fixedSizeRead(in, 8, [&] { in.readInt64BE(); });
        case 15:
            return fixedSizeRead(in, 8, [&] { in.readInt64LE(); });
        case 16:
            return fixedSizeRead(in, 8, [&] { in.readInt64(); });
        case 17:
            return fixedSizeRead(in, 8, [&] { in.readInt64(static_cast<EndianMode>(argument & 1)); });
        case 18:
            return fixedSizeRead(in, 4, [&] { in.readFloatBE(); });
        case 19:
            return fixedSizeRead(in, 4, [&] { in.readFloatLE(); });
        case 20:
            return fixedSizeRead(in, 4, [&] { in.readFloat(static_cast<EndianMode>(argument & 1)); });
        case 21:
            return fixedSizeRead(in, 8, [&] { in.readDoubleBE(); });
        case 22:
            return fixedSizeRead(in, 8, [&] { in.readDoubleLE(); });
        case 23:
            return fixedSizeRead(in, 8, [&] { in.readDouble(static_cast<EndianMode>(argument & 1)); });
        case 24: {
            const uint64_t before = in.getPosition();
            try {
                return fixedSizeRead(in, 1, [&] { in.readBool(); });
            } catch (const IOException&) {
                // A byte other than 0 or 1 is refused, and read all the same.
                fuzzCheck(in.getPosition() == before + 1, "a byte that is no bool is consumed");
            }
            return;
        }
        case 25:
            in.readBinaryString();
            return;
        case 26: {
            std::vector<double> values;
            in.readDoubleArray(values);
            return;
        }
        case 27:
            in.readLine();
            return;
        case 28:
            in.readString(maxChars);
            return;
        case 29:
            in.readString(ENCODINGS[argument % 4], maxChars);
            return;
        case 30:
            in.readStringUptoChar(argument, maxChars);
            return;
        case 31:
            in.decodeChars();
            return;
        case 32:
            in.decodeChars(ENCODINGS[argument % 4]);
            return;
        case 33:
            in.readLine(ENCODINGS[argument % 4]);
            return;
        case 34:
            return fixedSizeRead(in, 4, [&] { in.readInt32Native(); });
        case 35:
            return fixedSizeRead(in, 8, [&] { in.readInt64Native(); });
        case 36:
            return fixedSizeRead(in, 4, [&] { in.readFloatNative(); });
        case 37:
            return fixedSizeRead(in, 4, [&] { in.readFloat(); });
        case 38:
            return fixedSizeRead(in, 8, [&] { in.readDoubleNative(); });
        case 39:
            return fixedSizeRead(in, 8, [&] { in.readDouble(); });
        case 40:
            in.readStringUptoChar(ENCODINGS[argument % 4], argument, maxChars);
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    const auto script = input.bytes(size_t{input.byte()} * 2);
    const auto bytes = input.rest();
    MemoryInputStream in(bytes.data(), bytes.size(), static_cast<EndianMode>(flags & 1),
                         ENCODINGS[(flags >> 1) & 3]);
    for (size_t i = 0; i + 1 < script.size(); i += 2) {
        try {
            run(in, script[i], script[i + 1]);
        } catch (const Exception&) {
            // Refusing the data is an answer; only leaving it is a fault.
        }
        fuzzCheck(in.getPosition() <= in.getLength(), "the position stays inside the data");
    }
    return 0;
}
