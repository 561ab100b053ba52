/*
 * Turns cairo's current path into a list of values that tests can compare with == and that
 * GoogleTest can print when they differ. The list is a copy and stays valid when the context
 * changes or goes away.
 */
#pragma once

#include <cairo.h>

#include <ostream>
#include <vector>

namespace harlix::testing {

// One element of a path as cairo gives it back, in user space.
struct PathElement {
    cairo_path_data_type_t type;
    std::vector<double> coordinates;
    bool operator==(const PathElement&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PathElement& element) {
    out << element.type << ":";
    for (double c : element.coordinates) {
        out << " " << c;
    }
    return out;
}

inline std::vector<PathElement> elementsOf(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path(cr);
    std::vector<PathElement> elements;
    // An element's length counts its header too: a curve has length 4, giving three points and six
    // coordinates, while a closed path's element has length 1 and gives none.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        PathElement element{path->data[i].header.type, {}};
        for (int p = 1; p < path->data[i].header.length; ++p) {
            element.coordinates.push_back(path->data[i + p].point.x);
            element.coordinates.push_back(path->data[i + p].point.y);
        }
        elements.push_back(element);
    }
    cairo_path_destroy(path);
    return elements;
}

}  // namespace harlix::testing
