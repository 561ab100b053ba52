#pragma once

#include <string>

namespace ns {

// Path extensions as Foundation reads them: the part of the last path
// component after its last ".", where that "." neither starts the component
// (a hidden name) nor ends it. Trailing "/" do not count as components.
struct PathExtension {
    // The end of the path without its trailing "/" (a lone "/" stays).
    static std::size_t endWithoutTrailingSlashes(const std::string& path) {
        std::size_t end = path.size();
        while (end > 1 && path[end - 1] == '/') {
            --end;
        }
        return end;
    }

    // Where the "." before the extension is; npos when there is no extension.
    static std::size_t separator(const std::string& path) {
        const std::size_t end = endWithoutTrailingSlashes(path);
        const std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        const std::size_t componentStart = slash == std::string::npos ? 0 : slash + 1;
        const std::size_t dot = path.rfind('.', end == 0 ? 0 : end - 1);
        if (dot == std::string::npos || dot < componentStart || dot == componentStart || dot + 1 == end) {
            return std::string::npos;
        }
        return dot;
    }
};

}  // namespace ns
