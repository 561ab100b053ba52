#include "Utf8.h"

namespace standin::cf {

namespace {

struct SequenceForm {
    int continuationBytes;
    char32_t payloadOfLead;
    char32_t smallestCodePoint;  // anything smaller is an overlong form
};

std::optional<SequenceForm> formOf(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return SequenceForm{1, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return SequenceForm{2, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return SequenceForm{3, lead & 0x07u, 0x10000};
    }
    return std::nullopt;
}

// Decodes the sequence at bytes and moves past it. The terminating 0 is not a
// continuation byte, so a truncated sequence stops there.
std::optional<char32_t> decodeSequence(const unsigned char*& bytes) {
    const unsigned char lead = *bytes++;
    if (lead < 0x80) {
        return lead;
    }
    const std::optional<SequenceForm> form = formOf(lead);
    if (!form) {
        return std::nullopt;
    }
    char32_t codePoint = form->payloadOfLead;
    for (int i = 0; i < form->continuationBytes; ++i) {
        if ((*bytes & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (*bytes++ & 0x3Fu);
    }
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < form->smallestCodePoint || codePoint > 0x10FFFF || isSurrogate) {
        return std::nullopt;
    }
    return codePoint;
}

void appendUtf16(std::vector<UniChar>& units, char32_t codePoint) {
    if (codePoint < 0x10000) {
        units.push_back(static_cast<UniChar>(codePoint));
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    units.push_back(static_cast<UniChar>(0xD800 + (offset >> 10)));
    units.push_back(static_cast<UniChar>(0xDC00 + (offset & 0x3FF)));
}

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool isHighSurrogate(UniChar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(UniChar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::optional<std::vector<UniChar>> utf16FromUtf8(const char* text) {
    std::vector<UniChar> units;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0) {
        const std::optional<char32_t> codePoint = decodeSequence(bytes);
        if (!codePoint) {
            return std::nullopt;
        }
        appendUtf16(units, *codePoint);
    }
    return units;
}

std::string utf8FromUtf16(const std::vector<UniChar>& units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UniChar unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            appendUtf8(text, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(text, REPLACEMENT_CHARACTER);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

}  // namespace standin::cf
