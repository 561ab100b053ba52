#include <standin/SystemControl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace {

// The processor family of Intel Macs.
constexpr std::int32_t CPU_TYPE_X86 = 7;

struct Values {
    std::mutex lock;
    std::map<std::string, std::int32_t> byName;
};

// HARLIX_SYSCTL's pairs on top of the native run's values.
std::map<std::string, std::int32_t> initialValues() {
    std::map<std::string, std::int32_t> values{{"hw.cputype", CPU_TYPE_X86}};
    const char* variable = std::getenv("HARLIX_SYSCTL");
    std::istringstream pairs(variable != nullptr ? variable : "");
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const std::size_t equals = pair.find('=');
        char* end = nullptr;
        const long value = equals == std::string::npos ? 0 : std::strtol(pair.c_str() + equals + 1, &end, 0);
        if (equals == std::string::npos || end == pair.c_str() + equals + 1 || *end != '\0') {
            std::fprintf(stderr, "System stand-in: ignoring \"%s\" of HARLIX_SYSCTL (name=integer)\n",
                         pair.c_str());
            continue;
        }
        values[pair.substr(0, equals)] = static_cast<std::int32_t>(value);
    }
    return values;
}

Values& values() {
    static auto* values = new Values{{}, initialValues()};
    return *values;
}

int failWith(int error) {
    errno = error;
    return -1;
}

}  // namespace

extern "C" int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t) {
    Values& all = values();
    std::lock_guard<std::mutex> hold(all.lock);
    const auto found = all.byName.find(name);
    if (found == all.byName.end()) {
        return failWith(ENOENT);
    }
    if (newp != nullptr) {
        return failWith(EPERM);
    }
    if (oldp != nullptr) {
        if (oldlenp == nullptr || *oldlenp < sizeof(std::int32_t)) {
            return failWith(ENOMEM);
        }
        std::memcpy(oldp, &found->second, sizeof(std::int32_t));
    }
    if (oldlenp != nullptr) {
        *oldlenp = sizeof(std::int32_t);
    }
    return 0;
}

namespace standin::system {

void setSysctlValue(const char* name, std::int32_t value) {
    Values& all = values();
    std::lock_guard<std::mutex> hold(all.lock);
    all.byName[name] = value;
}

void removeSysctlValue(const char* name) {
    Values& all = values();
    std::lock_guard<std::mutex> hold(all.lock);
    all.byName.erase(name);
}

void resetSysctlValues() {
    Values& all = values();
    std::lock_guard<std::mutex> hold(all.lock);
    all.byName = initialValues();
}

}  // namespace standin::system
