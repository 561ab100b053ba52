#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// Takes a fuzz input apart from its front: bytes that steer the target, then
// the data it reads. Past the end, every value is 0 and every piece empty.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : mBytes(data, size) {}

    uint8_t byte() {
        if (mBytes.empty()) {
            return 0;
        }
        const uint8_t value = mBytes.front();
        mBytes = mBytes.subspan(1);
        return value;
    }
    // Little-endian.
    uint16_t u16() { return static_cast<uint16_t>(littleEndian(bytes(2))); }
    uint32_t u32() { return static_cast<uint32_t>(littleEndian(bytes(4))); }
    uint64_t u64() { return littleEndian(bytes(8)); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    double f64() { return std::bit_cast<double>(u64()); }
    // Up to count bytes.
    std::span<const uint8_t> bytes(size_t count) {
        const std::span<const uint8_t> piece = mBytes.first(count < mBytes.size() ? count : mBytes.size());
        mBytes = mBytes.subspan(piece.size());
        return piece;
    }
    std::span<const uint8_t> rest() { return bytes(mBytes.size()); }
    bool empty() const { return mBytes.empty(); }

    // Up to eight bytes, the first the lowest; those missing are 0.
    static uint64_t littleEndian(std::span<const uint8_t> piece) {
        uint64_t value = 0;
        for (size_t i = 0; i < piece.size(); ++i) {
            value |= uint64_t{piece[i]} << (8 * i);
        }
        return value;
    }

private:
    std::span<const uint8_t> mBytes;
};
