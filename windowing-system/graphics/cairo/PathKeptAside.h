#pragma once

#include <cairo.h>

namespace harlix::graphics {

// What a drawing does with the path it draws.
enum class Afterwards {
    // A fill, a stroke or a clip ends the path.
    PathEnded,
    // Their preserving forms keep it.
    PathKept,
};

// The path as it was before a drawing that keeps its path drew it rewritten,
// read in device space: given back to the context, exactly, when this ends.
class PathKeptAside {
public:
    explicit PathKeptAside(cairo_t* cr) : cr(cr) {}
    ~PathKeptAside();
    PathKeptAside(const PathKeptAside&) = delete;
    PathKeptAside& operator=(const PathKeptAside&) = delete;

    // Takes the path, as cairo_copy_path gave it in device space, to give
    // back; or destroys it when the drawing ends the path anyway.
    void keep(cairo_path_t* path, Afterwards afterwards);

private:
    cairo_t* const cr;
    cairo_path_t* kept = nullptr;
};

}  // namespace harlix::graphics
