#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Collects the log lines written while it lives (the core library logs to
// std::cout), as "severity message" without the time stamp.
class LogCapture {
public:
    LogCapture() : mPrevious(std::cout.rdbuf(mLines.rdbuf())) {}
    ~LogCapture() { std::cout.rdbuf(mPrevious); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        std::istringstream text(mLines.str());
        for (std::string line; std::getline(text, line);) {
            const size_t end = line.find("] ");
            const size_t severity = line.rfind(' ', end) + 1;
            lines.push_back(line.substr(severity, end - severity) + " " + line.substr(end + 2));
        }
        return lines;
    }

private:
    std::ostringstream mLines;
    std::streambuf* mPrevious;
};
