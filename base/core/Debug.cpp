#include "base/core/Debug.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

// The reports go straight to the standard error stream for now; the
// failing-assertion file, stack traces and the pause before the crash come
// with the full assertion support.

namespace base::core {

bool ARE_ASSERTIONS_ENABLED = true;
thread_local std::vector<AssertionFailedHandler> assertionFailedHandlerStackForThread;

namespace {

// Process-wide handlers, consulted when the thread has none; nothing pushes here.
std::vector<AssertionFailedHandler> assertionFailedHandlerStack;

// "[name] " when the application has a name, then the process id.
void appendProcess(StringBuilder& text) {
    if (!APPLICATION_NAME->isBlank()) {
        text + "[" + *APPLICATION_NAME + "] ";
    }
    text + static_cast<unsigned int>(getpid());
}

void writeToStandardError(const String& text) {
    std::string bytes = text.getStdString();
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

String getStackTrace() {
    return String::EMPTY;
}

String getAssertionErrorMessage(const String& condition, const String& message, const char* function,
                                const char* file, int line) {
    StringBuilder text("Assertion failed in process ");
    appendProcess(text);
    text + "\n\nCondition: " + condition;
    if (!message.isEmpty()) {
        text + "\n" + message;
    }
    text + "\n\nLocation: " + file + ":" + line + "\nFunction: " + function + "\n\n" + getStackTrace();
    return text;
}

bool assertionFailed(const String& condition, const String& message, const char* function, const char* file,
                     int line, std::atomic<bool>* ignoreThisAssert) {
    writeToStandardError(
            StringBuilder().appendLine(getAssertionErrorMessage(condition, message, function, file, line)));
    if (ignoreThisAssert != nullptr && ignoreThisAssert->load()) {
        return false;
    }
    const std::vector<AssertionFailedHandler>& stack = !assertionFailedHandlerStackForThread.empty()
                                                               ? assertionFailedHandlerStackForThread
                                                               : assertionFailedHandlerStack;
    AssertionFailedHandler handler = stack.empty() ? &abortOnAssertion : stack.back();
    if (handler == nullptr) {
        abort(message, file, line);
    }
    return handler(condition, message, function, file, line, ignoreThisAssert);
}

void assertionIgnored(const String& condition, const String& message, const char* function, const char* file,
                      int line) {
    writeToStandardError(
            StringBuilder("Assertion ignored: ")
                    .appendLine(getAssertionErrorMessage(condition, message, function, file, line)));
}

bool abortOnAssertion(const String&, const String& message, const char*, const char* file, int line,
                      std::atomic<bool>*) {
    abort(message, file, line);
}

void popAssertionFailedHandlerForCurrentThread() {
    assertionFailedHandlerStackForThread.pop_back();
}

String rangeConditionText(const char* rangeText, long long value, long long low, long long high) {
    StringBuilder text(rangeText);
    auto appendNumber = [&text](long long number) {
        if (number < 0) {
            text.append(Char{'-'});
        }
        text.formatNumber<unsigned long long>(number < 0 ? 0ull - static_cast<unsigned long long>(number)
                                                         : static_cast<unsigned long long>(number),
                                              10);
    };
    text.append(" (");
    appendNumber(value);
    text.append(" in range ");
    appendNumber(low);
    text.append("...");
    appendNumber(high);
    return text.append(")");
}

void abort(const String& message, const char* file, int line) {
    StringBuilder text("Abort in process ");
    appendProcess(text);
    if (!message.isEmpty()) {
        text + "\n" + message;
    }
    text + "\n\nLocation: " + file + ":" + line + "\n\n" + getStackTrace() + "\n";
    writeToStandardError(text);
    forceSegfault();
}

void abortIllegalState(const String& text, const char* file, int line) {
    abort(StringBuilder("Illegal state: ") + text, file, line);
}

void abortFatalState(const String& text, const char* file, int line) {
    abort(StringBuilder("Fatal state: ") + text, file, line);
}

void forceSegfault() {
    std::raise(SIGSEGV);
    std::abort();
}

}  // namespace base::core
