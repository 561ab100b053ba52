#include "base/core/Log.h"

#include <sys/time.h>
#include <unistd.h>

#include "base/core/System.h"

namespace base::core {

constinit NoDestructor<String> APPLICATION_NAME;

namespace {

struct SeverityStyle {
    const char* name;
    const char* colour;
};

constexpr SeverityStyle STYLES[] = {
        {"debug", "\x1b[0m"},  {"trace", "\x1b[36m"},    {"info", "\x1b[0m"},   {"warning", "\x1b[33m"},
        {"error", "\x1b[31m"}, {"critical", "\x1b[35m"}, {"fatal", "\x1b[35m"},
};

SeverityStyle styleOf(LogSeverity severity) {
    return severity >= LOG_DEBUG && severity <= LOG_FATAL ? STYLES[severity]
                                                          : SeverityStyle{"???", "\x1b[0m"};
}

LogSeverity minimumSeverity() {
    static const LogSeverity severity = getDefaultLogSeverity();
    return severity;
}

// Read while the library is loaded, as the environment was at start.
[[maybe_unused]] const LogSeverity SEVERITY_AT_LOAD = minimumSeverity();

}  // namespace

LogSeverity getDefaultLogSeverity() {
    const String name = getEnvVar("logLevel").asLowerCase();
    if (name.isBlank()) {
        return LOG_INFO;
    }
    for (int severity = LOG_DEBUG; severity <= LOG_FATAL; ++severity) {
        if (name.compareTo(STYLES[severity].name) == 0) {
            return static_cast<LogSeverity>(severity);
        }
    }
    return LOG_INFO;
}

bool isInTerminal() {
    static const bool inTerminal = isatty(1) == 1;
    return inTerminal;
}

void formatLogLine(StringBuilder& line, const std::tm& localTime, int milliseconds, const String& category,
                   LogSeverity severity, const String& message, bool inTerminal) {
    const SeverityStyle style = styleOf(severity);
    if (inTerminal) {
        line + style.colour;
    }
    line + "[" + (localTime.tm_year + 1900) + "-" + (localTime.tm_mon + 1) + "-" + localTime.tm_mday + " " +
            localTime.tm_hour + ":" + localTime.tm_min + ":" + localTime.tm_sec + ".";
    line.append(Char('0' + milliseconds / 100)).append(Char('0' + milliseconds / 10 % 10));
    line.append(Char('0' + milliseconds % 10));
    if (!APPLICATION_NAME->isBlank()) {
        line + " " + *APPLICATION_NAME;
    }
    if (!category.isBlank()) {
        line + " " + category;
    }
    line + " " + style.name + "] " + message;
    if (inTerminal) {
        line + "\x1b[0m";
    }
}

void log(const String& category, LogSeverity severity, const String& message) {
    if (message.isBlank() || severity < minimumSeverity()) {
        return;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    // Whole seconds and microseconds within them, rounded towards the past
    // also before 1970.
    time_t seconds = now.tv_sec;
    long microseconds = now.tv_usec;
    if (microseconds < 0) {
        seconds -= 1;
        microseconds += 1000000;
    }
    std::tm local{};
    localtime_r(&seconds, &local);
    StringBuilder line;
    formatLogLine(line, local, static_cast<int>(microseconds / 1000), category, severity, message,
                  isInTerminal());
    getOut()->writeLine(line);
}

}  // namespace base::core
