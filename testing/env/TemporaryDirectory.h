#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace harlix::testing {

// A fresh directory under /tmp, removed with all it holds when it goes.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        char name[] = "/tmp/harlix-test-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        mPath = name;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

}  // namespace harlix::testing
