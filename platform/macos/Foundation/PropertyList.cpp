#include "PropertyList.h"

#include <Foundation/NSString.h>
#include <Foundation/NSValue.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace ns {

namespace {

// One element of the list: its name ("/name" for an end tag, "name/" for an
// empty element) and, for a leaf, its text.
struct Element {
    std::string tag;
    std::string text;
};

void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The text with XML's character references resolved; nothing for a
// reference that XML does not know.
std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        static const std::pair<const char*, char> NAMED[] = {
                {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entity, character] : NAMED) {
            if (name == entity) {
                out += character;
                known = true;
            }
        }
        if (!known && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* digitsEnd = nullptr;
            errno = 0;
            const unsigned long codePoint = std::strtoul(digits.c_str(), &digitsEnd, hex ? 16 : 10);
            if (digits.empty() || *digitsEnd != '\0' || errno != 0 || codePoint == 0 ||
                codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
                return std::nullopt;
            }
            appendUtf8(out, codePoint);
            known = true;
        }
        if (!known) {
            return std::nullopt;
        }
        i = end;
    }
    return out;
}

// Reads the list element by element, skipping the declaration, comments and
// the document type.
class Reader {
public:
    explicit Reader(const std::string& xml) : mXml(xml) {}

    std::optional<Element> next() {
        std::string text;
        while (mPosition < mXml.size()) {
            const std::size_t open = mXml.find('<', mPosition);
            if (open == std::string::npos) {
                return std::nullopt;
            }
            text += mXml.substr(mPosition, open - mPosition);
            const bool markup = mXml.compare(open, 2, "<?") == 0 || mXml.compare(open, 2, "<!") == 0;
            const char* closing = mXml.compare(open, 4, "<!--") == 0 ? "-->" : ">";
            const std::size_t close = mXml.find(closing, open);
            if (close == std::string::npos) {
                return std::nullopt;
            }
            mPosition = close + std::string(closing).size();
            if (!markup) {
                std::optional<std::string> unescapedText = unescaped(text);
                if (!unescapedText) {
                    return std::nullopt;
                }
                return Element{mXml.substr(open + 1, close - open - 1), *unescapedText};
            }
        }
        return std::nullopt;
    }

    // The text of a leaf whose start tag was read, up to its end tag.
    std::optional<std::string> leafText(const std::string& name) {
        std::optional<Element> end = next();
        if (!end || end->tag != "/" + name) {
            return std::nullopt;
        }
        return end->text;
    }

    // Skips the content of a container whose start tag was read.
    bool skip(const std::string& name) {
        int depth = 1;
        while (std::optional<Element> element = next()) {
            if (element->tag == name) {
                ++depth;
            } else if (element->tag == "/" + name && --depth == 0) {
                return true;
            }
        }
        return false;
    }

private:
    const std::string& mXml;
    std::size_t mPosition = 0;
};

std::optional<Element> firstElementNamed(Reader& reader, const std::string& name) {
    std::optional<Element> element;
    do {
        element = reader.next();
    } while (element && element->tag.rfind(name, 0) != 0);
    return element;
}

// The value whose start tag was read; nil for one of a kind that is skipped;
// nothing when the list is malformed.
std::optional<NSObject*> readValue(Reader& reader, const std::string& tag) {
    if (tag == "true/" || tag == "false/") {
        return NSNumber::numberWithBool(tag == "true/");
    }
    if (tag == "string") {
        std::optional<std::string> text = reader.leafText(tag);
        if (!text) {
            return std::nullopt;
        }
        NSString* string = NSString::stringWithUTF8String(text->c_str());
        return string != nullptr ? std::optional<NSObject*>(string) : std::nullopt;
    }
    if (tag == "string/") {
        return NSString::string();
    }
    if (tag == "integer") {
        std::optional<std::string> text = reader.leafText(tag);
        char* end = nullptr;
        errno = 0;
        const long long value = text ? std::strtoll(text->c_str(), &end, 10) : 0;
        if (!text || text->empty() || *end != '\0' || errno != 0) {
            return std::nullopt;
        }
        return NSNumber::numberWithInteger(static_cast<NSInteger>(value));
    }
    if (!tag.empty() && tag.back() == '/') {
        return nullptr;
    }
    return reader.skip(tag) ? std::optional<NSObject*>(nullptr) : std::nullopt;
}

}  // namespace

NSDictionary* readInfoDictionary(const std::string& xml) {
    Reader reader(xml);
    if (!firstElementNamed(reader, "plist")) {
        return nullptr;
    }
    std::optional<Element> dict = reader.next();
    if (!dict || dict->tag != "dict") {
        return nullptr;
    }
    NSMutableDictionary* values = NSMutableDictionary::dictionary();
    for (std::optional<Element> element = reader.next(); element; element = reader.next()) {
        if (element->tag == "/dict") {
            return values;
        }
        std::optional<std::string> key = element->tag == "key" ? reader.leafText("key") : std::nullopt;
        std::optional<Element> valueTag = key ? reader.next() : std::nullopt;
        std::optional<NSObject*> value = valueTag ? readValue(reader, valueTag->tag) : std::nullopt;
        NSString* keyString = key ? NSString::stringWithUTF8String(key->c_str()) : nullptr;
        if (!value || keyString == nullptr) {
            return nullptr;
        }
        if (*value != nullptr) {
            values->setObjectForKey(*value, keyString);
        }
    }
    return nullptr;
}

}  // namespace ns
