#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>

#include "base/core/Object.h"

namespace base::core {

// One Unicode code point.
using Char = char32_t;

class StringBuilder;
class TextEncoding;

// The shared, immutable storage of a String: the code points followed by one 0.
class StringBuffer final : public RefCountable {
public:
    // A copy of count code points; throws std::bad_alloc when memory runs out.
    static StringBuffer* create(const Char* chars, size_t count);
    ~StringBuffer() override;

    const Char* data() const { return mData; }
    int32_t size() const { return mSize; }

private:
    StringBuffer(Char* data, int32_t size) : mData(data), mSize(size) {}

    Char* mData;    // from malloc: size entries, the last one 0
    int32_t mSize;  // length + 1
};

// An immutable string of code points. Copies share one counted buffer; the empty
// string has none. C strings given to it are UTF-8.
class String {
public:
    // As an index or end bound: the end of the string.
    static constexpr unsigned long END = 0x7fffffff;
    static const String EMPTY;

    constexpr String() = default;
    String(const char* utf8);             // NOLINT: strings convert from text everywhere
    String(const unsigned short* utf16);  // 0-terminated, machine byte order, surrogate pairs joined
    String(const void* bytes, int byteCount, const TextEncoding* encoding);
    String(const StringBuilder& builder);  // NOLINT
    String(const Char* chars, size_t count);
    // Each UTF-16 unit of the CFString as one code point (surrogates are not
    // joined), up to its length or its first unit 0.
    explicit String(CFStringRef text);

    int length() const { return mBuffer ? mBuffer->size() - 1 : 0; }
    bool isEmpty() const { return length() == 0; }
    // Empty, or only TAB, LF, CR and space.
    bool isBlank() const;
    // The code point at index; 0 at END or past the end.
    Char charAt(unsigned long index) const {
        return index < static_cast<unsigned long>(length()) ? mBuffer->data()[index] : 0;
    }
    const Char* begin() const { return mBuffer ? mBuffer->data() : nullptr; }
    const Char* end() const { return mBuffer ? mBuffer->data() + length() : nullptr; }

    bool operator==(const String& other) const;
    // 0 when equal to the UTF-8 text; otherwise the sign tells the order.
    int compareTo(const char* utf8) const;

    // The code points from first up to end (END or past the length: the rest).
    String substring(unsigned long first, unsigned long end = END) const;
    // Appends the pieces between separators, from start on, to pieces.
    void separate(std::vector<String>& pieces, Char separator, unsigned long start = 0) const;
    String asLowerCase() const;

    // Parses the whole text as a number in a radix from 2 to 36; throws
    // NumberFormatException for other text and for any other radix.
    int asInt32(int radix = 10) const;
    uint64_t asUInt64(int radix = 10) const;

    // The UTF-8 bytes.
    std::string getStdString() const;
    // The 16-bit units of the string in the encoding (UTF-8 when null); each unit
    // holds its two bytes in the encoding's byte order.
    std::u16string getUTF16String(const TextEncoding* encoding) const;

    // djb2 over the code points.
    uint64_t hash() const;

    const StringBuffer* buffer() const { return mBuffer.get(); }

private:
    void decode(const void* bytes, size_t byteCount, const TextEncoding& encoding);

    SmartPtr<StringBuffer> mBuffer;
};

// A scoped view of a String as a CFStringRef (made from its UTF-8 bytes; null
// when the platform refuses them), released at the end of the scope.
class StringCFStringRefHelper {
public:
    explicit StringCFStringRefHelper(const String& text);
    ~StringCFStringRefHelper();
    StringCFStringRefHelper(const StringCFStringRefHelper&) = delete;
    StringCFStringRefHelper& operator=(const StringCFStringRefHelper&) = delete;

    CFStringRef get() const { return mString; }

private:
    std::string mBytes;
    CFStringRef mString;
};

}  // namespace base::core

template <>
struct std::hash<base::core::String> {
    size_t operator()(const base::core::String& text) const noexcept { return text.hash(); }
};
