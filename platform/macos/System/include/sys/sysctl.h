#pragma once

// The system's named values (the BSD layer of the platform's C library). Our
// own stand-in: it knows a few 32-bit integers, those of a native run on an
// x86-64 Mac ("hw.cputype" 7, no "sysctl.proc_translated"), which the
// environment variable HARLIX_SYSCTL ("name=value,name=value") or a test
// (standin/SystemControl.h) changes.

#include <stddef.h>

#define SYSTEM_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Reads the value named into oldp, whose size *oldlenp gives; with oldp NULL,
// only its size. Returns 0, or -1 with errno: ENOENT for an unknown name,
// ENOMEM for a buffer too small, EPERM for a change (newp), which the stand-in
// refuses.
SYSTEM_STANDIN_EXPORT int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp,
                                       size_t newlen);

#ifdef __cplusplus
}
#endif
