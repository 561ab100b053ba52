#pragma once

#include <dirent.h>

#include <cstddef>
#include <fstream>
#include <string>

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

}  // namespace harlix::testing
