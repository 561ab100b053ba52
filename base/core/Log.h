#pragma once

#include <ctime>

#include "base/core/NoDestructor.h"
#include "base/core/String.h"
#include "base/core/StringBuilder.h"

namespace base::core {

enum LogSeverity : int32_t {
    LOG_DEBUG = 0,
    LOG_TRACE = 1,
    LOG_INFO = 2,
    LOG_WARNING = 3,
    LOG_ERROR = 4,
    LOG_CRITICAL = 5,
    LOG_FATAL = 6,
};

// The name shown in log lines and assertion reports when not blank; empty in
// this system. It lives for the whole process.
extern NoDestructor<String> APPLICATION_NAME;

// Writes one line "[date time.ms name category severity] message" to the
// standard output stream, unless the message is blank or its severity is below
// the one named by the environment variable logLevel (default "info").
void log(const String& category, LogSeverity severity, const String& message);

inline void logInfo(const String& message) {
    log(String(), LOG_INFO, message);
}
inline void logError(const String& message) {
    log(String(), LOG_ERROR, message);
}
inline void logFatal(const String& message) {
    log(String(), LOG_FATAL, message);
}

// The minimum severity written, read from logLevel once.
LogSeverity getDefaultLogSeverity();
bool isInTerminal();

// The text of one log line (without the line end) for a local time and its
// milliseconds; with colours when it goes to a terminal.
void formatLogLine(StringBuilder& line, const std::tm& localTime, int milliseconds, const String& category,
                   LogSeverity severity, const String& message, bool inTerminal);

}  // namespace base::core
