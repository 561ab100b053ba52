#include "tools/audio-interface-control-panel/launcher/ChildSetup.h"

#include <sys/resource.h>
#include <sys/sysctl.h>

#include <cstdint>
#include <string>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

using base::core::StringBuilder;

namespace {

// The processor family of Intel Macs, for which the control panel is built.
constexpr std::int32_t CPU_TYPE_X86 = 7;

}  // namespace

bool isRunningTranslated() {
    std::int32_t cpuType = 0;
    size_t size = sizeof cpuType;
    if (sysctlbyname("hw.cputype", &cpuType, &size, nullptr, 0) == 0 && cpuType == CPU_TYPE_X86) {
        return false;
    }
    // Without the name, the system does not translate at all.
    std::int32_t translated = 0;
    size = sizeof translated;
    return sysctlbyname("sysctl.proc_translated", &translated, &size, nullptr, 0) == 0 && translated == 1;
}

void raiseOpenFilesLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = OPEN_FILES_LIMIT;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

ns::NSURL* createApplicationSupportFolder() {
    ns::NSAutoreleasePool pool;
    ns::NSFileManager* files = ns::NSFileManager::defaultManager();
    auto* supportFolder = static_cast<ns::NSURL*>(
            files->URLsForDirectory(NSApplicationSupportDirectory, NSUserDomainMask)->firstObject());
    if (supportFolder == nullptr) {
        return nullptr;
    }
    const std::string subPath = std::string("Harlix/") + APPLICATION_NAME;
    ns::NSURL* folder =
            supportFolder->URLByAppendingPathComponent(ns::NSString::stringWithUTF8String(subPath.c_str()));
    ns::NSError* error = nullptr;
    if (!files->createDirectoryAtURL(folder, true, &error)) {
        // Java then runs without the launcher's pipe, and without this line
        // no one would know why.
        base::core::logError(StringBuilder("Could not create the application-support folder ") +
                             folder->path()->UTF8String() + ": " +
                             error->localizedDescription()->UTF8String());
        return nullptr;
    }
    return ns::retained(folder);
}
