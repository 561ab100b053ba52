#include "DeviceDrivers.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>

namespace standin::midi {

namespace {

void loadDeviceDrivers() {
    const char* paths = std::getenv(DEVICE_DRIVERS_VARIABLE);
    if (paths == nullptr) {
        return;
    }
    std::istringstream list(paths);
    std::string path;
    while (std::getline(list, path, ':')) {
        // Drivers stay loaded for the whole process, as their devices do.
        if (!path.empty() && dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
            std::fprintf(stderr, "CoreMIDI stand-in: could not load the device driver %s: %s\n", path.c_str(),
                         dlerror());
        }
    }
}

}  // namespace

void loadDeviceDriversOnce() {
    static std::once_flag loaded;
    std::call_once(loaded, loadDeviceDrivers);
}

}  // namespace standin::midi
