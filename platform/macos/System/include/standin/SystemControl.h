#pragma once

#include <sys/sysctl.h>

#include <cstdint>

// The control side of the system stand-in: the named values it reports.

namespace standin::system {

SYSTEM_STANDIN_EXPORT void setSysctlValue(const char* name, std::int32_t value);
// The name is unknown afterwards.
SYSTEM_STANDIN_EXPORT void removeSysctlValue(const char* name);
// The values of a native run on an x86-64 Mac, with HARLIX_SYSCTL applied.
SYSTEM_STANDIN_EXPORT void resetSysctlValues();

}  // namespace standin::system
