#pragma once

#include <string>
#include <vector>

// Runs a program as a child process and collects how it ended and what it
// wrote, for tests of what ends or shapes a whole process.
namespace harlix::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // the signal that ended it, or 0
    std::string out;
    std::string err;
};

// environment: "NAME=VALUE" sets a variable, "NAME" alone removes it; the rest
// of the test's environment is passed on. input is the program's whole
// standard input.
ProcessResult runProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {}, const std::string& input = "");

// Runs the program with a pseudo-terminal as its standard input, output and
// error; returns everything it wrote there.
std::string runInTerminal(const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

// How many times part occurs in text, overlapping occurrences included: for
// counting lines of a program's output.
int occurrences(const std::string& text, const std::string& part);

}  // namespace harlix::testing
