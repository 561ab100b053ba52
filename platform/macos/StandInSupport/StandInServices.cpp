#include "standin/StandInServices.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace standin {

void StandInServices::loadDeviceDriversOnce() {
    std::call_once(mDriversLoaded, [this] {
        const char* paths = std::getenv(mDriversVariable);
        if (paths == nullptr) {
            return;
        }
        std::istringstream list(paths);
        std::string path;
        while (std::getline(list, path, ':')) {
            // Drivers stay loaded for the whole process, as their devices do.
            if (!path.empty() && dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
                std::fprintf(stderr, "%s stand-in: could not load the device driver %s: %s\n", mStandInName,
                             path.c_str(), dlerror());
            }
        }
    });
}

}  // namespace standin
