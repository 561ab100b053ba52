#pragma once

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
    uint32_t u32() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= uint32_t{byte()} << shift;
        }
        return value;
    }
    // Up to count bytes.
    std::span<const uint8_t> bytes(size_t count) {
        const std::span<const uint8_t> piece = mBytes.first(count < mBytes.size() ? count : mBytes.size());
        mBytes = mBytes.subspan(piece.size());
        return piece;
    }
    std::span<const uint8_t> rest() { return bytes(mBytes.size()); }
    bool empty() const { return mBytes.empty(); }

private:
    std::span<const uint8_t> mBytes;
};
