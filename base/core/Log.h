#pragma once

#include "base/core/String.h"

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

// Writes one line "[date time.ms category severity] message" to standard
// output, unless the message is blank or below the severity named by logLevel.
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

}  // namespace base::core
