#include "PropertyList.h"

#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSString.h>
#include <Foundation/NSValue.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "FileErrors.h"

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

// Values nested deeper make a list malformed: each level takes stack to read.
constexpr int MAX_NESTING = 512;

// 2001-01-01T00:00:00Z in seconds of the Unix epoch: where NSDate counts from.
constexpr double REFERENCE_DATE = 978307200.0;

// A date written "YYYY-MM-DDTHH:MM:SSZ", in seconds since the reference date.
std::optional<double> readDate(const std::string& text) {
    static const std::string PATTERN = "0000-00-00T00:00:00Z";
    if (text.size() != PATTERN.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (PATTERN[i] == '0' ? !digit : text[i] != PATTERN[i]) {
            return std::nullopt;
        }
    }
    const auto number = [&text](std::size_t at, std::size_t length) {
        return std::stoi(text.substr(at, length));
    };
    std::tm time{};
    time.tm_year = number(0, 4) - 1900;
    time.tm_mon = number(5, 2) - 1;
    time.tm_mday = number(8, 2);
    time.tm_hour = number(11, 2);
    time.tm_min = number(14, 2);
    time.tm_sec = number(17, 2);
    if (time.tm_mon > 11 || time.tm_mday < 1 || time.tm_mday > 31 || time.tm_hour > 23 || time.tm_min > 59 ||
        time.tm_sec > 60) {
        return std::nullopt;
    }
    return static_cast<double>(timegm(&time)) - REFERENCE_DATE;
}

// Base64 text, white space ignored.
std::optional<std::vector<unsigned char>> readBase64(const std::string& text) {
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    unsigned bits = 0;
    int pending = 0;
    int padding = 0;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::size_t value = ALPHABET.find(c);
        if (value == std::string::npos || padding > 0) {
            return std::nullopt;
        }
        bits = (bits << 6 | static_cast<unsigned>(value)) & 0xFFFFFF;
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            bytes.push_back(static_cast<unsigned char>(bits >> pending));
        }
    }
    if (padding > 2) {
        return std::nullopt;
    }
    return bytes;
}

NSObject* readValue(Reader& reader, const std::string& tag, int depth);

// The dictionary whose start tag was read; nil when it is malformed.
NSDictionary* readDictionary(Reader& reader, int depth) {
    NSMutableDictionary* values = NSMutableDictionary::dictionary();
    for (std::optional<Element> element = reader.next(); element; element = reader.next()) {
        if (element->tag == "/dict") {
            return values;
        }
        std::optional<std::string> key = element->tag == "key" ? reader.leafText("key") : std::nullopt;
        std::optional<Element> valueTag = key ? reader.next() : std::nullopt;
        NSObject* value = valueTag ? readValue(reader, valueTag->tag, depth + 1) : nullptr;
        NSString* keyString = key ? NSString::stringWithUTF8String(key->c_str()) : nullptr;
        if (value == nullptr || keyString == nullptr) {
            return nullptr;
        }
        values->setObjectForKey(value, keyString);
    }
    return nullptr;
}

// The array whose start tag was read; nil when it is malformed.
NSArray* readArray(Reader& reader, int depth) {
    NSMutableArray* values = NSMutableArray::array();
    for (std::optional<Element> element = reader.next(); element; element = reader.next()) {
        if (element->tag == "/array") {
            return values;
        }
        NSObject* value = readValue(reader, element->tag, depth + 1);
        if (value == nullptr) {
            return nullptr;
        }
        values->addObject(value);
    }
    return nullptr;
}

// The value whose start tag was read; nil when it is malformed.
NSObject* readValue(Reader& reader, const std::string& tag, int depth) {
    if (depth > MAX_NESTING) {
        return nullptr;
    }
    if (tag == "true/" || tag == "false/") {
        return NSNumber::numberWithBool(tag == "true/");
    }
    if (tag == "dict" || tag == "array") {
        return tag == "dict" ? static_cast<NSObject*>(readDictionary(reader, depth))
                             : readArray(reader, depth);
    }
    if (tag == "dict/" || tag == "array/" || tag == "string/" || tag == "data/") {
        return tag == "dict/"     ? static_cast<NSObject*>(NSDictionary::dictionary())
               : tag == "array/"  ? static_cast<NSObject*>(NSArray::array())
               : tag == "string/" ? static_cast<NSObject*>(NSString::string())
                                  : NSData::dataWithBytes(nullptr, 0);
    }
    const std::optional<std::string> text = reader.leafText(tag);
    if (!text) {
        return nullptr;
    }
    if (tag == "string") {
        return NSString::stringWithUTF8String(text->c_str());
    }
    if (tag == "integer" || tag == "real") {
        char* end = nullptr;
        errno = 0;
        const long long integer = tag == "integer" ? std::strtoll(text->c_str(), &end, 10) : 0;
        const double real = tag == "real" ? std::strtod(text->c_str(), &end) : 0;
        if (text->empty() || *end != '\0' || errno != 0) {
            return nullptr;
        }
        return tag == "integer" ? NSNumber::numberWithInteger(static_cast<NSInteger>(integer))
                                : NSNumber::numberWithDouble(real);
    }
    if (tag == "data") {
        const std::optional<std::vector<unsigned char>> bytes = readBase64(*text);
        return bytes ? NSData::dataWithBytes(bytes->data(), bytes->size()) : nullptr;
    }
    if (tag == "date") {
        const std::optional<double> seconds = readDate(*text);
        return seconds ? NSDate::dateWithTimeIntervalSinceReferenceDate(*seconds) : nullptr;
    }
    return nullptr;
}

// The file's bytes; nothing, with the system's error number, when it cannot
// be read.
std::optional<std::string> contentsOf(const std::string& path, int& errorNumber) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file == -1) {
        errorNumber = errno;
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            errorNumber = errno;
            ::close(file);
            return count == 0 ? std::optional<std::string>(std::move(contents)) : std::nullopt;
        }
    }
}

}  // namespace

NSDictionary* dictionaryFromPropertyList(const std::string& xml) {
    Reader reader(xml);
    if (!firstElementNamed(reader, "plist")) {
        return nullptr;
    }
    const std::optional<Element> top = reader.next();
    NSDictionary* values = !top                  ? nullptr
                           : top->tag == "dict"  ? readDictionary(reader, 0)
                           : top->tag == "dict/" ? NSDictionary::dictionary()
                                                 : nullptr;
    const std::optional<Element> end = values != nullptr ? reader.next() : std::nullopt;
    return end && end->tag == "/plist" ? values : nullptr;
}

NSDictionary* dictionaryFromPropertyListFile(const std::string& path, NSError** error) {
    int errorNumber = 0;
    const std::optional<std::string> xml = contentsOf(path, errorNumber);
    NSDictionary* values = xml ? dictionaryFromPropertyList(*xml) : nullptr;
    if (values == nullptr && error != nullptr) {
        *error = !xml ? fileReadError(errorNumber)
                      : NSError::errorWithDomain(
                                NSCocoaErrorDomain, NSPropertyListReadCorruptError,
                                NSSTR("The data is not a property list holding a dictionary"));
    }
    return values;
}

}  // namespace ns
