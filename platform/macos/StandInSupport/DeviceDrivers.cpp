#include "standin/DeviceDrivers.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace standin {

void loadDeviceDrivers(const char* variable, const char* standInName) {
    const char* paths = std::getenv(variable);
    if (paths == nullptr) {
        return;
    }
    std::istringstream list(paths);
    std::string path;
    while (std::getline(list, path, ':')) {
        // Drivers stay loaded for the whole process, as their devices do.
        if (!path.empty() && dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
            std::fprintf(stderr, "%s stand-in: could not load the device driver %s: %s\n", standInName,
                         path.c_str(), dlerror());
        }
    }
}

}  // namespace standin
