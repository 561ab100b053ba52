#pragma once

#include <dirent.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>

namespace harlix::testing {

// How many threads of this process carry the name (as the system keeps it,
// at most 15 characters).
inline std::size_t threadsNamed(const std::string& name) {
    std::size_t count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return 0;
    }
    while (const dirent* task = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name.substr(0, 15)) {
            ++count;
        }
    }
    closedir(tasks);
    return count;
}

// Whether, within the time given, no thread of this process carries the name.
inline bool noThreadNamedWithin(const std::string& name, std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (threadsNamed(name) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace harlix::testing
