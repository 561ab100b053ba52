#pragma once

#include <string>
#include <vector>

#include "env/TemporaryDirectory.h"

// A program for tests that stands in for an external command (a dialog, a
// debugger launcher): it records the arguments of each call and exits with
// the next of the codes it was given.
namespace harlix::testing {

class FakeProgram {
public:
    // Writes the program as name into a fresh temporary folder.
    FakeProgram(const std::string& name, const std::vector<int>& exitCodes);

    const std::string& path() const { return mPath; }
    const std::string& folder() const { return mFolder.path(); }
    int calls() const;
    // The arguments of call n (counted from 1), without the program name.
    std::vector<std::string> arguments(int call) const;

private:
    TemporaryDirectory mFolder;
    std::string mPath;
};

}  // namespace harlix::testing
