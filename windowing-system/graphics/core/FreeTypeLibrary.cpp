#include "windowing-system/graphics/core/FreeTypeLibrary.h"

#include FT_LCD_FILTER_H

#include <exception>
#include <mutex>

#include "base/core/Log.h"

namespace harlix::graphics {

base::core::UniquePtr<FreeTypeLibrary> FreeTypeLibrary::_instance;

FreeTypeLibrary& FreeTypeLibrary::getInstance() {
    static std::once_flag made;
    std::call_once(made, [] { _instance.reset(new FreeTypeLibrary()); });
    return *_instance;
}

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) {
        base::core::logFatal("Failed to initialize FreeType");
        std::terminate();
    }
    if (FT_Library_SetLcdFilter(library, FT_LCD_FILTER_DEFAULT) != 0) {
        base::core::logFatal("FT_Library_SetLcdFilter() failed");
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    FT_Done_FreeType(library);
}

}  // namespace harlix::graphics
