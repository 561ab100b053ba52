#include "base/core/StringBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/core/Debug.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/TextEncoding.h"

namespace base::core {

namespace {

constexpr uint64_t MAX_CAPACITY = 0x7fffffff;

}  // namespace

StringBuilder::~StringBuilder() {
    std::free(mHeap);
}

void StringBuilder::grow(uint32_t n) {
    const uint64_t wanted = std::max<uint64_t>(uint64_t{4} * mCapacity, uint64_t{2} * n);
    // A String counts its code points in 31 bits: a request beyond that fails
    // the same way as an allocation that the heap refuses.
    Char* grown = nullptr;
    if (wanted <= MAX_CAPACITY) {
        const size_t bytes = static_cast<size_t>(wanted) * sizeof(Char);
        grown = static_cast<Char*>(mHeap == nullptr ? std::malloc(bytes) : std::realloc(mHeap, bytes));
    }
    // A failed allocation leaves the old storage as it was, so the builder is
    // still whole when the exception leaves.
    HX_ASSERT_SITE(grown != nullptr, "mHeapData", "StringBuilder::grow() failed at realloc()");
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    if (mHeap == nullptr) {
        std::memcpy(grown, mInline, sizeof(mInline));
    }
    mHeap = grown;
    mCapacity = static_cast<uint32_t>(wanted);
}

StringBuilder& StringBuilder::append(Char c) {
    if (mCapacity < mCount + 2) {
        grow(mCount + 1);
    }
    Char* chars = storage();
    chars[mCount++] = c;
    chars[mCount] = 0;
    return *this;
}

void StringBuilder::appendChars(const Char* chars, uint32_t count) {
    // An empty String has no buffer: chars is null then, and memcpy must not see it.
    if (count == 0) {
        return;
    }
    if (mCapacity < mCount + count + 1) {
        grow(mCount + count);
    }
    Char* target = storage();
    std::memcpy(target + mCount, chars, count * sizeof(Char));
    mCount += count;
    target[mCount] = 0;
}

StringBuilder& StringBuilder::append(const String& text) {
    appendChars(text.begin(), static_cast<uint32_t>(text.length()));
    return *this;
}

StringBuilder& StringBuilder::appendLine(const String& text) {
    return append(text).append(Char{'\n'});
}

StringBuilder& StringBuilder::append(const char* utf8) {
    return utf8 == nullptr ? *this : appendDecoded(utf8, std::strlen(utf8), gUTF8);
}

StringBuilder& StringBuilder::appendDecoded(const void* bytes, size_t byteCount,
                                            const TextEncoding& encoding) {
    const uint64_t estimate = mCount + byteCount / static_cast<unsigned>(encoding.getMinCharSizeInBytes());
    if (estimate >= INLINE_CAPACITY && mCapacity < estimate + 1) {
        grow(static_cast<uint32_t>(std::min<uint64_t>(estimate, 0x3fffffff)));
    }
    MemoryInputStream in(bytes, byteCount, ENDIAN_BIG, &encoding);
    while (in.remaining() > 0) {
        DecodedChars decoded = encoding.decodeChars(&in);
        for (int i = 0; i < decoded.count; ++i) {
            if (decoded.chars[i] == 0) {
                return *this;
            }
            append(decoded.chars[i]);
        }
    }
    return *this;
}

StringBuilder& StringBuilder::operator=(const char* utf8) {
    clear();
    return append(utf8);
}

void StringBuilder::clear() {
    mCount = 0;
    storage()[0] = 0;
}

template <class T>
void StringBuilder::appendNumber(T value, std::string_view digits) {
    const auto radix = static_cast<T>(digits.size());
    // Digits of the magnitude from the remainders of truncating division, so
    // that the smallest int needs no negation.
    Char chars[66];
    uint32_t count = 0;
    T rest = value;
    do {
        auto digit = static_cast<long long>(rest % radix);
        chars[count++] = static_cast<unsigned char>(digits[static_cast<size_t>(digit < 0 ? -digit : digit)]);
        rest /= radix;
    } while (rest != 0);
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            chars[count++] = '-';
        }
    }
    std::reverse(chars, chars + count);
    appendChars(chars, count);
}

template <class T>
StringBuilder& StringBuilder::formatNumber(T value, int radix) {
    if (radix == 2 || radix == 8 || radix == 10 || radix == 16) {
        appendNumber(value, std::string_view("0123456789ABCDEF", static_cast<size_t>(radix)));
    }
    return *this;
}

template StringBuilder& StringBuilder::formatNumber<int>(int, int);
template StringBuilder& StringBuilder::formatNumber<unsigned int>(unsigned int, int);
template StringBuilder& StringBuilder::formatNumber<unsigned long long>(unsigned long long, int);

StringBuilder& StringBuilder::formatNumber(int value, std::string_view digits) {
    if (digits.size() >= 2) {
        appendNumber(value, digits);
    }
    return *this;
}

}  // namespace base::core
