#include "base/core/InputStream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/StdInputStream.h"
#include "base/core/StringBuilder.h"

namespace base::core {

namespace {

// Room reserved up front for a double array whose stream cannot tell how much
// data is left; beyond it the vector grows as the values arrive.
constexpr int MAX_DOUBLE_ARRAY_RESERVATION = 4096;

// The largest content of one binary string.
constexpr uint64_t MAX_BINARY_STRING_BYTES = 0x7fffffff;

// Throws EOSException when the stream can tell that fewer than n bytes are left.
void requireAvailable(const InputStream& in, uint64_t n) {
    if (in.supportsLength() && in.supportsPosition() && n > in.getLength() - in.getPosition()) {
        throw EOSException();
    }
}

}  // namespace

void InputStream::readDoubleArray(std::vector<double>& values) {
    values.clear();
    const int count = readInt32();
    if (count < 0) {
        throw IOException(StringBuilder("Invalid length of double array: ") + count);
    }
    requireAvailable(*this, uint64_t{8} * static_cast<uint64_t>(count));
    const bool lengthKnown = supportsLength() && supportsPosition();
    values.reserve(lengthKnown ? count : std::min(count, MAX_DOUBLE_ARRAY_RESERVATION));
    for (int i = 0; i < count; ++i) {
        values.push_back(readDouble());
    }
}

unsigned char AbstractInputStream::readByte() {
    unsigned char byte;
    if (readBytes(&byte, 1) == 0) {
        throw EOSException();
    }
    return byte;
}

void AbstractInputStream::readReqBytes(unsigned char* bytes, unsigned long n) {
    while (n > 0) {
        unsigned long count = readBytes(bytes, n);
        if (count == 0) {
            throw EOSException();
        }
        bytes += count;
        n -= count;
    }
}

void AbstractInputStream::skipBytes(unsigned long n) {
    unsigned char scratch[1024];
    while (n > 0) {
        unsigned long piece = std::min<unsigned long>(n, sizeof(scratch));
        readReqBytes(scratch, piece);
        n -= piece;
    }
}

unsigned long AbstractInputStream::getPosition() const {
    throw IOException("Position is not supported");
}

unsigned long AbstractInputStream::getLength() const {
    throw IOException("Length is not supported");
}

void AbstractInputStream::seek(unsigned long) {
    throw IOException("Seeking is not supported");
}

String AbstractInputStream::readBinaryString() {
    const auto header = static_cast<uint32_t>(readInt32());
    const uint32_t units = header & 0x7fffffffu;
    if (units == 0) {
        return String::EMPTY;
    }
    const bool utf16 = (header & 0x80000000u) != 0;
    const uint64_t byteCount = utf16 ? uint64_t{2} * units : units;
    if (byteCount > MAX_BINARY_STRING_BYTES) {
        throw IOException(StringBuilder("Binary string of ") + static_cast<unsigned long long>(byteCount) +
                          " bytes exceeds the limit of 2147483647 bytes");
    }
    requireAvailable(*this, byteCount);

    unsigned char onStack[1023];
    std::unique_ptr<unsigned char, decltype(&std::free)> onHeap(nullptr, &std::free);
    unsigned char* content = onStack;
    if (byteCount > sizeof(onStack)) {
        onHeap.reset(static_cast<unsigned char*>(std::malloc(byteCount)));
        if (!onHeap) {
            throw IOException(StringBuilder("Could not allocate ") +
                              static_cast<unsigned long long>(byteCount) + " bytes for reading a string");
        }
        content = onHeap.get();
    }
    readReqBytes(content, byteCount);
    return String(
            content, static_cast<int>(byteCount),
            utf16 ? static_cast<const TextEncoding*>(&gUTF16BE) : static_cast<const TextEncoding*>(&gASCII));
}

bool AbstractInputStream::readBool() {
    switch (readByte()) {
        case 0:
            return false;
        case 1:
            return true;
        default:
            throw IOException("Unexpected value for bool");
    }
}

uint64_t AbstractInputStream::readUnsigned(int size, bool littleEndian) {
    unsigned char bytes[8];
    readReqBytes(bytes, static_cast<unsigned long>(size));
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | bytes[littleEndian ? size - 1 - i : i];
    }
    return value;
}

float AbstractInputStream::floatOf(int bits) {
    return std::bit_cast<float>(bits);
}

double AbstractInputStream::doubleOf(long long bits) {
    return std::bit_cast<double>(bits);
}

void MemoryInputStream::skipBytes(unsigned long n) {
    if (n > remaining()) {
        throw IOException("Cannot skip beyond end of memory region");
    }
    mPosition += n;
}

void MemoryInputStream::seek(unsigned long position) {
    if (position > mLength) {
        throw IOException("Cannot seek beyond end of memory region");
    }
    mPosition = position;
}

StdInputStream::~StdInputStream() {
    if (mOwnsStream) {
        delete mStream;
    }
}

unsigned long StdInputStream::readBytes(unsigned char* bytes, unsigned long n) {
    if (n == 0 || mStream->eof()) {
        return 0;
    }
    auto* chars = reinterpret_cast<char*>(bytes);
    std::streamsize available = mStream->readsome(chars, static_cast<std::streamsize>(n));
    if (available > 0) {
        return static_cast<unsigned long>(available);
    }
    mStream->read(chars, static_cast<std::streamsize>(n));
    if (mStream->bad() || (mStream->fail() && !mStream->eof())) {
        throw IOException("Error reading from stream");
    }
    return static_cast<unsigned long>(mStream->gcount());
}

}  // namespace base::core
