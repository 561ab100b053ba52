#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "base/core/Object.h"

namespace harlix::graphics {

// The process's one FreeType library, with the default LCD filter, shared by
// Skia and cairo. Made by whichever user needs it first, from any thread;
// freed at process exit.
class FreeTypeLibrary {
public:
    static FreeTypeLibrary& getInstance();

    FT_Library getLibrary() const { return library; }

    // A library's faces share its state, so they are made and destroyed one
    // at a time, whatever thread does it, under this lock.
    std::mutex& getFaceLock() { return faceLock; }

    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

private:
    FreeTypeLibrary();

    static base::core::UniquePtr<FreeTypeLibrary> _instance;

    FT_Library library = nullptr;
    std::mutex faceLock;
};

}  // namespace harlix::graphics
