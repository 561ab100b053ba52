#include <Foundation/NSLog.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

std::string formatted(const char* format, va_list arguments) {
    std::string message;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%' || c[1] == '\0') {
            message += *c;
            continue;
        }
        switch (*++c) {
            case '@': {
                auto* string = va_arg(arguments, ns::NSString*);
                message += string != nullptr ? string->UTF8String() : "(null)";
                break;
            }
            case 's':
                message += va_arg(arguments, const char*);
                break;
            case 'd':
                message += std::to_string(va_arg(arguments, int));
                break;
            default:
                message += *c;
        }
    }
    return message;
}

std::string timeStamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03ld", now.tv_nsec / 1000000);
    return text;
}

}  // namespace

void NSLog(ns::NSString* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = formatted(format->UTF8String(), arguments);
    va_end(arguments);
    std::fprintf(stderr, "%s %s[%d:%ld] %s\n", timeStamp().c_str(), program_invocation_short_name, getpid(),
                 static_cast<long>(syscall(SYS_gettid)), message.c_str());
    std::fflush(stderr);
}
