#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/Exceptions.h"
#include "base/core/FilePath.h"
#include "env/TemporaryDirectory.h"

namespace harlix::testing {

// Gives each test a fresh directory under /tmp and removes it, with all it
// holds, afterwards. Base is ::testing::Test or a TestWithParam.
template <class Base = ::testing::Test>
class InTemporaryDirectory : public Base {
protected:
    // The native path of an entry in the directory; the directory itself for "".
    std::string native(const std::string& relative = "") const {
        return relative.empty() ? mDirectory.path() : mDirectory.path() + "/" + relative;
    }
    base::core::FilePath path(const std::string& relative = "") const {
        return base::core::FilePath(native(relative).c_str());
    }
    // The text of path(relative), as messages of recursive deletions show it.
    std::string text(const std::string& relative = "") const { return native(relative).substr(1); }

private:
    TemporaryDirectory mDirectory;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The message of the IOException that operation throws.
template <class Operation>
std::string ioErrorOf(Operation operation) {
    try {
        operation();
    } catch (const base::core::IOException& e) {
        return e.getMessage().getStdString();
    }
    return "(no IOException)";
}

// Whether every descriptor of this process open on the file would be closed
// when the process starts another program; false when there is none.
inline bool descriptorsOnFileAreCloseOnExec(const std::string& path) {
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code notALink;
        if (std::filesystem::read_symlink(entry.path(), notALink) != path) {
            continue;
        }
        found = true;
        const int flags = fcntl(std::stoi(entry.path().filename()), F_GETFD);
        if (flags == -1 || (flags & FD_CLOEXEC) == 0) {
            return false;
        }
    }
    return found;
}

}  // namespace harlix::testing
