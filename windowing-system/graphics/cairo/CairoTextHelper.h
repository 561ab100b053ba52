#pragma once

#include <jni.h>

// A Java string as the zero-terminated UTF-8 that cairo's text functions take,
// for the length of one native call (see writeCairoUtf8 for what is replaced).
// A null string reads as the empty text. Throws std::bad_alloc when the UTF-8
// buffer cannot be had.
namespace harlix::graphics {

class CairoTextHelper {
public:
    CairoTextHelper(JNIEnv* env, jstring string);
    ~CairoTextHelper();
    CairoTextHelper(const CairoTextHelper&) = delete;
    CairoTextHelper& operator=(const CairoTextHelper&) = delete;

    const char* utf8() const { return buffer; }

private:
    JNIEnv* const env;
    const jstring string;
    const jchar* const chars;
    char* const buffer;
};

}  // namespace harlix::graphics
