#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/core/String.h"

namespace base::core {

// Strings as the null-terminated array of C strings that the exec calls take
// for arguments and environments. It is made before fork, so that the child
// only has to call exec.
class ExecStrings {
public:
    // Each string in UTF-8.
    explicit ExecStrings(const std::vector<String>& strings) : ExecStrings(encode(strings)) {}
    explicit ExecStrings(std::vector<std::string> strings) : mStrings(std::move(strings)) {
        for (std::string& text : mStrings) {
            mPointers.push_back(text.data());
        }
        mPointers.push_back(nullptr);
    }
    // The pointers lead into the object's own strings.
    ExecStrings(const ExecStrings&) = delete;
    ExecStrings& operator=(const ExecStrings&) = delete;

    char* const* get() const { return mPointers.data(); }
    // The first string (the program of an argument array), or "" when there is none.
    const char* first() const { return mStrings.empty() ? "" : mStrings.front().c_str(); }

private:
    static std::vector<std::string> encode(const std::vector<String>& strings) {
        std::vector<std::string> encoded;
        for (const String& text : strings) {
            encoded.push_back(text.getStdString());
        }
        return encoded;
    }

    std::vector<std::string> mStrings;
    std::vector<char*> mPointers;
};

}  // namespace base::core
