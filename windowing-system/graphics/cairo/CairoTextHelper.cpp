#include "windowing-system/graphics/cairo/CairoTextHelper.h"

#include <cstdlib>
#include <new>

#include "windowing-system/graphics/cairo/CairoUtf8.h"

namespace harlix::graphics {
namespace {

const jchar* charsOf(JNIEnv* env, jstring string) {
    return string != nullptr ? env->GetStringChars(string, nullptr) : nullptr;
}

// Java's characters are not followed by a zero unit: exactly the string's units are read.
char* utf8Of(JNIEnv* env, jstring string, const jchar* chars) {
    const size_t count = chars != nullptr ? static_cast<size_t>(env->GetStringLength(string)) : 0;
    auto* buffer = static_cast<char*>(std::malloc(4 * count + 1));
    if (buffer == nullptr) {
        if (chars != nullptr) {
            env->ReleaseStringChars(string, chars);
        }
        throw std::bad_alloc();
    }
    writeCairoUtf8(reinterpret_cast<const char16_t*>(chars), count, buffer);
    return buffer;
}

}  // namespace

CairoTextHelper::CairoTextHelper(JNIEnv* env, jstring string)
    : env(env), string(string), chars(charsOf(env, string)), buffer(utf8Of(env, string, chars)) {}

CairoTextHelper::~CairoTextHelper() {
    std::free(buffer);
    if (chars != nullptr) {
        env->ReleaseStringChars(string, chars);
    }
}

}  // namespace harlix::graphics
