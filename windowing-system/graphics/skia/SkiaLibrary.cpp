#include "windowing-system/graphics/skia/SkiaLibrary.h"

#include <mutex>

#include <skia/core/SkGraphics.h>
#include <skia/ports/SkFontMgr_empty.h>

#include "windowing-system/graphics/core/FreeTypeLibrary.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

base::core::UniquePtr<SkiaLibrary> _instance;
std::once_flag libraryMade;
std::once_flag jniUtilitiesInitialised;

}  // namespace

SkiaLibrary::SkiaLibrary() {
    logSkia(base::core::LOG_INFO, "begin skia initialization");
    FreeTypeLibrary::getInstance();
    SkGraphics::Init();
    fontManager = SkFontMgr_New_Custom_Empty();
    logSkia(base::core::LOG_INFO, "skia Library initialized");
}

SkiaLibrary* SkiaLibrary::getInstance() {
    return _instance.get();
}

void initSkia(JNIEnv* env, SkiaBackendType backendType) {
    std::call_once(libraryMade, [] { _instance = base::core::UniquePtr<SkiaLibrary>(new SkiaLibrary()); });
    SkiaGpuContext::init(backendType);
    std::call_once(jniUtilitiesInitialised, [env] { initGraphicsJniUtilities(env); });
}

}  // namespace harlix::graphics
