#include "base/core/Log.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "base/core/StringBuilder.h"

namespace base::core {

namespace {

struct SeverityStyle {
    const char* name;
    const char* colour;
};

SeverityStyle styleOf(LogSeverity severity) {
    static constexpr SeverityStyle STYLES[] = {
            {"debug", "\x1b[0m"},  {"trace", "\x1b[36m"},    {"info", "\x1b[0m"},   {"warning", "\x1b[33m"},
            {"error", "\x1b[31m"}, {"critical", "\x1b[35m"}, {"fatal", "\x1b[35m"},
    };
    return severity >= 0 && severity <= LOG_FATAL ? STYLES[severity] : SeverityStyle{"???", "\x1b[0m"};
}

LogSeverity getDefaultLogSeverity() {
    const char* value = std::getenv("logLevel");
    const String name = String(value != nullptr ? value : "").asLowerCase();
    if (name.isBlank()) {
        return LOG_INFO;
    }
    for (int severity = LOG_DEBUG; severity <= LOG_FATAL; ++severity) {
        if (name.compareTo(styleOf(static_cast<LogSeverity>(severity)).name) == 0) {
            return static_cast<LogSeverity>(severity);
        }
    }
    return LOG_INFO;
}

const LogSeverity SEVERITY = getDefaultLogSeverity();

bool isInTerminal() {
    static const bool inTerminal = isatty(1) == 1;
    return inTerminal;
}

void writeLineToStandardOutput(const StringBuilder& line) {
    static std::mutex lock;
    std::string bytes = String(line).getStdString();
    bytes += '\n';
    std::lock_guard<std::mutex> locked(lock);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void log(const String& category, LogSeverity severity, const String& message) {
    if (message.isBlank() || severity < SEVERITY) {
        return;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const SeverityStyle style = styleOf(severity);

    StringBuilder line;
    if (isInTerminal()) {
        line + style.colour;
    }
    line + "[" + (local.tm_year + 1900) + "-" + (local.tm_mon + 1) + "-" + local.tm_mday + " " +
            local.tm_hour + ":" + local.tm_min + ":" + local.tm_sec + ".";
    const int milliseconds = static_cast<int>(now.tv_usec / 1000);
    line.append(Char('0' + milliseconds / 100))
            .append(Char('0' + milliseconds / 10 % 10))
            .append(Char('0' + milliseconds % 10));
    if (!category.isBlank()) {
        line + " " + category;
    }
    line + " " + style.name + "] " + message;
    if (isInTerminal()) {
        line + "\x1b[0m";
    }
    writeLineToStandardOutput(line);
}

}  // namespace base::core
