#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/core/String.h"

namespace base::core {

// A mutable code-point buffer for building strings. The first 128 code points
// live inside the builder; it moves to the heap only when it grows, by at least
// four times each time. The entry after the last code point is always 0.
class StringBuilder {
public:
    static constexpr uint32_t INLINE_CAPACITY = 128;

    StringBuilder() = default;
    explicit StringBuilder(const char* utf8) { append(utf8); }
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;
    ~StringBuilder();

    StringBuilder& append(Char c);
    StringBuilder& append(const char* utf8);
    StringBuilder& append(const std::string& utf8) { return append(utf8.c_str()); }
    StringBuilder& append(const String& text);
    StringBuilder& appendLine(const String& text);
    // Each UTF-16 unit as one code point, up to the length or the first unit 0.
    StringBuilder& append(CFStringRef text);
    StringBuilder& append(int value, int radix) { return formatNumber(value, radix); }
    // Appends the decoded bytes; stops at a code point 0.
    StringBuilder& appendDecoded(const void* bytes, size_t byteCount, const TextEncoding& encoding);

    StringBuilder& operator+(const char* utf8) { return append(utf8); }
    StringBuilder& operator+(const String& text) { return append(text); }
    StringBuilder& operator+(int value) { return formatNumber(value, std::string_view("0123456789")); }
    StringBuilder& operator+(unsigned int value) { return formatNumber(value, 10); }
    StringBuilder& operator+(unsigned long value) { return formatNumber<unsigned long long>(value, 10); }
    StringBuilder& operator+(unsigned long long value) { return formatNumber(value, 10); }
    StringBuilder& operator+(bool value) { return append(value ? "true" : "false"); }
    StringBuilder& operator=(const char* utf8);

    // Digits 0-9, A-F of radix 2, 8, 10 or 16, without prefix; other radixes append nothing.
    template <class T>
    StringBuilder& formatNumber(T value, int radix);
    // The radix is the size of the digit set.
    StringBuilder& formatNumber(int value, std::string_view digits);

    // Makes room for at least n code points and the terminating 0.
    void grow(uint32_t n);
    void clear();

    uint32_t length() const { return mCount; }
    bool isEmpty() const { return mCount == 0; }
    uint32_t capacity() const { return mCapacity; }
    bool isInline() const { return mHeap == nullptr; }
    const Char* data() const { return mHeap != nullptr ? mHeap : mInline; }
    Char charAt(uint32_t index) const { return index < mCount ? data()[index] : 0; }

private:
    Char* storage() { return mHeap != nullptr ? mHeap : mInline; }
    void appendChars(const Char* chars, uint32_t count);
    template <class T>
    void appendNumber(T value, std::string_view digits);

    Char mInline[INLINE_CAPACITY] = {};
    Char* mHeap = nullptr;
    uint32_t mCount = 0;
    uint32_t mCapacity = INLINE_CAPACITY;
};

extern template StringBuilder& StringBuilder::formatNumber<int>(int, int);
extern template StringBuilder& StringBuilder::formatNumber<unsigned int>(unsigned int, int);
extern template StringBuilder& StringBuilder::formatNumber<unsigned long long>(unsigned long long, int);

}  // namespace base::core
