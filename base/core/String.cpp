#include "base/core/String.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"

namespace base::core {

constinit const String String::EMPTY;

namespace {

bool isBlankChar(Char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// The value of a digit in radixes up to 36, or 36 when c is no digit.
int digitValue(Char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<int>(c - 'a') + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<int>(c - 'A') + 10;
    }
    return 36;
}

// Checks the text of a number and returns where its digits are, with the
// number of '-' signs before them; throws NumberFormatException.
struct NumberText {
    int first;
    int last;  // inclusive
    int minusSigns;
};

// Only radixes 2 to 36 have digits; any other reads no number.
NumberText scanNumber(const String& text, int radix) {
    if (radix < 2 || radix > 36) {
        throw NumberFormatException(text);
    }
    const int length = text.length();
    NumberText number{0, -1, 0};
    int i = 0;
    for (; i < length; ++i) {
        Char c = text.charAt(i);
        if (c == '-') {
            ++number.minusSigns;
        } else if (!isBlankChar(c)) {
            break;
        }
    }
    if (i == length || digitValue(text.charAt(i)) >= radix) {
        throw NumberFormatException(text);
    }
    number.first = i;
    int j = length - 1;
    while (isBlankChar(text.charAt(j))) {
        --j;
    }
    for (int k = j; k >= number.first; --k) {
        if (digitValue(text.charAt(k)) >= radix) {
            throw NumberFormatException(text);
        }
    }
    number.last = j;
    return number;
}

template <class T>
T accumulate(const String& text, const NumberText& number, int radix) {
    T value = 0;
    for (int i = number.first; i <= number.last; ++i) {
        value = static_cast<T>(value * static_cast<T>(radix) + static_cast<T>(digitValue(text.charAt(i))));
    }
    return value;
}

}  // namespace

StringBuffer* StringBuffer::create(const Char* chars, size_t count) {
    if (count >= 0x7fffffff) {
        throw std::bad_alloc();
    }
    auto* data = static_cast<Char*>(std::malloc((count + 1) * sizeof(Char)));
    if (data == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(data, chars, count * sizeof(Char));
    data[count] = 0;
    return new StringBuffer(data, static_cast<int32_t>(count + 1));
}

StringBuffer::~StringBuffer() {
    std::free(mData);
}

String::String(const char* utf8) {
    if (utf8 != nullptr) {
        decode(utf8, std::strlen(utf8), gUTF8);
    }
}

String::String(const unsigned short* utf16) {
    if (utf16 != nullptr) {
        decode(utf16, gUTF16LE.byteLen(utf16), gUTF16LE);
    }
}

String::String(const void* bytes, int byteCount, const TextEncoding* encoding) {
    if (byteCount > 0) {
        decode(bytes, static_cast<size_t>(byteCount), *encoding);
    }
}

String::String(const StringBuilder& builder) : String(builder.data(), builder.length()) {}

String::String(const Char* chars, size_t count) {
    if (count > 0) {
        mBuffer = StringBuffer::create(chars, count);
    }
}

void String::decode(const void* bytes, size_t byteCount, const TextEncoding& encoding) {
    StringBuilder builder;
    builder.appendDecoded(bytes, byteCount, encoding);
    *this = String(builder);
}

bool String::isBlank() const {
    for (Char c : *this) {
        if (!isBlankChar(c)) {
            return false;
        }
    }
    return true;
}

bool String::operator==(const String& other) const {
    if (length() != other.length()) {
        return false;
    }
    return mBuffer.get() == other.mBuffer.get() ||
           std::memcmp(begin(), other.begin(), static_cast<size_t>(length()) * sizeof(Char)) == 0;
}

int String::compareTo(const char* utf8) const {
    MemoryInputStream in(utf8, std::strlen(utf8));
    int position = 0;
    while (in.remaining() > 0) {
        DecodedChars decoded = gUTF8.decodeChars(&in);
        if (position >= length()) {
            return -1;
        }
        Char mine = charAt(position++);
        if (mine != decoded.chars[0]) {
            return static_cast<int>(mine) - static_cast<int>(decoded.chars[0]);
        }
    }
    return position == length() ? 0 : 1;
}

String String::substring(unsigned long first, unsigned long end) const {
    const auto length = static_cast<unsigned long>(this->length());
    const unsigned long e = (end == END || end > length) ? length : end;
    if (isEmpty()) {
        return EMPTY;
    }
    if (first == 0 && e == length) {
        return *this;
    }
    if (first < e) {
        return String(begin() + first, e - first);
    }
    return EMPTY;
}

void String::separate(std::vector<String>& pieces, Char separator, unsigned long start) const {
    const auto length = static_cast<unsigned long>(this->length());
    while (start < length) {
        unsigned long next = start;
        while (next < length && charAt(next) != separator) {
            ++next;
        }
        pieces.push_back(substring(start, next));
        start = next + 1;
    }
}

String String::asLowerCase() const {
    StringBuilder lower;
    if (static_cast<uint32_t>(length()) >= lower.capacity()) {
        lower.grow(static_cast<uint32_t>(length()));
    }
    for (Char c : *this) {
        lower.append(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return lower;
}

int String::asInt32(int radix) const {
    NumberText number = scanNumber(*this, radix);
    auto value = accumulate<uint32_t>(*this, number, radix);
    if (number.minusSigns % 2 != 0) {
        value = 0u - value;
    }
    return static_cast<int>(value);
}

uint64_t String::asUInt64(int radix) const {
    NumberText number = scanNumber(*this, radix);
    if (number.minusSigns % 2 != 0) {
        throw NumberFormatException(*this);
    }
    return accumulate<uint64_t>(*this, number, radix);
}

std::string String::getStdString() const {
    std::string bytes;
    StdStringOutputStream out(&bytes);
    out.writeString(*this, &gUTF8);
    return bytes;
}

std::u16string String::getUTF16String(const TextEncoding* encoding) const {
    const TextEncoding* used = encoding != nullptr ? encoding : &gUTF8;
    std::u16string units(2 * static_cast<size_t>(length()) + 1, u'\0');
    MemoryOutputStream out(units.data(), units.size() * sizeof(char16_t), used);
    out.writeString(*this);
    out.writeChar(0);
    const uint64_t bytes = out.getPosition() - static_cast<uint64_t>(used->getMinCharSizeInBytes());
    units.resize((bytes + 1) / sizeof(char16_t));
    return units;
}

uint64_t String::hash() const {
    uint64_t h = 5381;
    for (Char c : *this) {
        h = h * 33 + c;
    }
    return h;
}

}  // namespace base::core
