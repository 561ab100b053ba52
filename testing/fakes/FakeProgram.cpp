#include "fakes/FakeProgram.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace harlix::testing {

FakeProgram::FakeProgram(const std::string& name, const std::vector<int>& exitCodes)
    : mPath(mFolder.path() + "/" + name) {
    std::ostringstream codes;
    for (int code : exitCodes) {
        codes << code << ' ';
    }
    std::ofstream script(mPath);
    script << "#!/bin/sh\n"
           << "dir='" << mFolder.path() << "'\n"
           << "n=$(( $(cat \"$dir/calls\" 2>/dev/null || echo 0) + 1 ))\n"
           << "echo $n > \"$dir/calls\"\n"
           << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$dir/arguments.$n\"\n"
           << "i=0; code=0\n"
           << "for c in " << codes.str() << "; do i=$(( i + 1 )); [ $i -eq $n ] && code=$c; done\n"
           << "exit $code\n";
    script.close();
    chmod(mPath.c_str(), 0755);
}

int FakeProgram::calls() const {
    std::ifstream in(mFolder.path() + "/calls");
    int calls = 0;
    in >> calls;
    return calls;
}

std::vector<std::string> FakeProgram::arguments(int call) const {
    std::ifstream in(mFolder.path() + "/arguments." + std::to_string(call));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace harlix::testing
