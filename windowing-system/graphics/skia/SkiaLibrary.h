#pragma once

#include <jni.h>

#include <skia/core/SkFontMgr.h>
#include <skia/core/SkRefCnt.h>

#include "base/core/Mutex.h"
#include "base/core/Object.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"

namespace harlix::graphics {

// Skia's process-wide objects, made once by initSkia. Fonts come only from the
// files and data the system loads: the font manager knows no system fonts.
class SkiaLibrary {
public:
    SkiaLibrary(const SkiaLibrary&) = delete;
    SkiaLibrary& operator=(const SkiaLibrary&) = delete;

    // Null before initSkia.
    static SkiaLibrary* getInstance();

    // Held while the font manager is used.
    base::core::Mutex& getMutex() { return mutex; }
    SkFontMgr& getFontManager() { return *fontManager; }

private:
    friend void initSkia(JNIEnv* env, SkiaBackendType backendType);
    SkiaLibrary();

    base::core::Mutex mutex;
    sk_sp<SkFontMgr> fontManager;
};

// Makes the library once, then records the backend Java chose.
void initSkia(JNIEnv* env, SkiaBackendType backendType);

}  // namespace harlix::graphics
