#pragma once

#include <vector>

#include "base/core/InputStream.h"
#include "base/core/OutputStream.h"
#include "base/core/String.h"

namespace base::core {

// The process's standard output and error: each a thread-safe stream that
// flushes after every line, over a 1024-byte buffer, over std::cout or
// std::cerr. Made while the library is loaded; they live for the whole
// process, so threads that still log during exit find them.
OutputStream* getOut();
OutputStream* getError();
// The standard input, over std::cin.
InputStream* getIn();

// The variable's value decoded from UTF-8; EMPTY when it is not set (told
// apart from an empty value through found). A value that is not valid UTF-8
// counts as not set.
String getEnvVar(const String& name, bool* found = nullptr);
String getStringEnvVar(const String& name, const String& defaultValue);
// The value of USER, or the empty string.
String getUserName();

// The message of the calling thread's errno.
String getSystemError();

// Runs args[0] (searched on PATH) with args and waits: its exit code, 255 when
// it cannot be started; ProcessException when it ends by a signal.
int execAndWait(const std::vector<String>& args);
// Starts args[0] with args without waiting for it; ProcessException when no
// process could be made for it (a program that cannot be started is not told).
void exec(const std::vector<String>& args);

enum CrashSimulationMode : int32_t {
    CRASH_ILLEGAL_STATE = 0,
    CRASH_ABORT = 1,
    CRASH_SEGFAULT = 2,
    CRASH_UNCAUGHT_EXCEPTION = 3,
    CRASH_ILLEGAL_INSTRUCTION = 4,
};

// Thrown by the crash simulation; no handler names it.
class ThisExceptionIsNeverCaught {};

[[noreturn]] void simulateCrash(CrashSimulationMode mode);

}  // namespace base::core
