#include <CoreServices/CoreServices.h>
#include <standin/CFText.h>
#include <standin/CoreServicesControl.h>

#include <mutex>
#include <set>
#include <string>

const CFStringRef kUTTagClassMIMEType = CFSTR("public.mime-type");
const CFStringRef kUTTagClassFilenameExtension = CFSTR("public.filename-extension");
const CFStringRef kUTTypeData = CFSTR("public.data");

namespace {

struct UniformType {
    const char* identifier;
    const char* mimeType;  // null: the type has none
    const char* extension;
    bool conformsToData;
};

// Well-known types as the system describes them; a file URL is not data, and
// some text types have no MIME type of their own.
constexpr UniformType TYPES[] = {
        {"public.plain-text", "text/plain", "txt", true},
        {"public.utf8-plain-text", nullptr, nullptr, true},
        {"public.utf16-plain-text", nullptr, nullptr, true},
        {"public.html", "text/html", "html", true},
        {"public.png", "image/png", "png", true},
        {"public.jpeg", "image/jpeg", "jpeg", true},
        {"com.adobe.pdf", "application/pdf", "pdf", true},
        {"public.json", "application/json", "json", true},
        {"public.file-url", nullptr, nullptr, false},
};

struct ForgottenTypes {
    std::mutex lock;
    std::set<std::string> identifiers;
};

ForgottenTypes& forgottenTypes() {
    static auto* types = new ForgottenTypes();
    return *types;
}

bool isKnown(const UniformType& type) {
    std::lock_guard<std::mutex> hold(forgottenTypes().lock);
    return forgottenTypes().identifiers.count(type.identifier) == 0;
}

const char* tagOf(const UniformType& type, const std::string& tagClass) {
    if (tagClass == "public.mime-type") {
        return type.mimeType;
    }
    return tagClass == "public.filename-extension" ? type.extension : nullptr;
}

CFStringRef created(const char* text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

}  // namespace

CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag,
                                                  CFStringRef conformingTo) {
    if (tagClass == nullptr || tag == nullptr) {
        return nullptr;
    }
    const std::string wantedClass = standin::cf::utf8Of(tagClass);
    const std::string wantedTag = standin::cf::utf8Of(tag);
    const std::string conformance = conformingTo == nullptr ? "" : standin::cf::utf8Of(conformingTo);
    for (const UniformType& type : TYPES) {
        const char* typeTag = tagOf(type, wantedClass);
        const bool conforms = conformance.empty() || conformance == type.identifier ||
                              (conformance == "public.data" && type.conformsToData);
        if (typeTag != nullptr && wantedTag == typeTag && conforms && isKnown(type)) {
            return created(type.identifier);
        }
    }
    return nullptr;
}

CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef uti, CFStringRef tagClass) {
    if (uti == nullptr || tagClass == nullptr) {
        return nullptr;
    }
    const std::string identifier = standin::cf::utf8Of(uti);
    const std::string wantedClass = standin::cf::utf8Of(tagClass);
    for (const UniformType& type : TYPES) {
        if (identifier == type.identifier && isKnown(type)) {
            const char* tag = tagOf(type, wantedClass);
            return tag == nullptr ? nullptr : created(tag);
        }
    }
    return nullptr;
}

namespace standin::coreservices {

void forgetUniformType(const std::string& identifier) {
    std::lock_guard<std::mutex> hold(forgottenTypes().lock);
    forgottenTypes().identifiers.insert(identifier);
}

void knowEveryUniformType() {
    std::lock_guard<std::mutex> hold(forgottenTypes().lock);
    forgottenTypes().identifiers.clear();
}

}  // namespace standin::coreservices
