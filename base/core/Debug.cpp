#include "base/core/Debug.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>

#include "base/core/Exceptions.h"
#include "base/core/FileOutputStream.h"
#include "base/core/FileSystem.h"
#include "base/core/Log.h"
#include "base/core/Mutex.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"
#include "base/core/Thread.h"
#include "base/core/ThreadSafeOutputStream.h"
#include "base/core/stacktrace/CallStack.h"

namespace base::core {

std::atomic<bool> ARE_ASSERTIONS_ENABLED{true};
thread_local std::vector<AssertionFailedHandler> assertionFailedHandlerStackForThread;

namespace {

// Process-wide handlers, consulted when the thread has none; nothing pushes here.
constinit NoDestructor<std::vector<AssertionFailedHandler>> assertionFailedHandlerStack;

// The failing-assertion file, published once (null until then) and never closed.
std::atomic<OutputStream*> ASSERT_FILE_OUTPUT{nullptr};
NoDestructor<RecursiveMutex> ASSERT_FILE_OUTPUT_MUTEX;
bool HAS_SETUP_ASSERT_FILE_OUTPUT = false;

// The TracerPid line of /proc/self/status names the tracing process; 0 or no
// readable line means nobody traces us.
bool isTraced() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}

// "[name] " when the application has a name, then the process id.
void appendProcess(StringBuilder& text) {
    if (!APPLICATION_NAME->isBlank()) {
        text + "[" + *APPLICATION_NAME + "] ";
    }
    text + static_cast<unsigned int>(getpid());
}

void setUpAssertFileOutput() {
    const String value = getEnvVar("HARLIX_CPP_ASSERTS_FILE");
    if (value.isEmpty()) {
        return;
    }
    try {
        fs->createDirectories(LocalFileSystem::filePathFromNative(value).getParent());
        auto* output = new ThreadSafeOutputStream(FileOutputStream::create(value, true, &gUTF8, 4096), true);
        output->incrementRefCount();
        ASSERT_FILE_OUTPUT.store(output, std::memory_order_release);
        StringBuilder announcement("Failing assertions for ");
        announcement + *APPLICATION_NAME + " process " + static_cast<unsigned int>(getpid()) +
                " will be written to " + value;
        getOut()->writeLine(announcement);
    } catch (const Exception& e) {
        getError()->writeLine(StringBuilder("Error creating file for writing failing assertions to file ") +
                              value + ": " + e.getMessage());
    }
}

// Records the failure in the failing-assertion file when one is in use; true
// when that is all there is to do (no debugger is attached).
bool writeAssertionFailedToFileIfNeeded(const String& condition, const String& message, const char* file,
                                        int line) {
    OutputStream* output = ASSERT_FILE_OUTPUT.load(std::memory_order_acquire);
    if (output == nullptr) {
        ScopedLock locked(*ASSERT_FILE_OUTPUT_MUTEX);
        if (!HAS_SETUP_ASSERT_FILE_OUTPUT && ASSERT_FILE_OUTPUT.load() == nullptr) {
            HAS_SETUP_ASSERT_FILE_OUTPUT = true;
            setUpAssertFileOutput();
        }
        output = ASSERT_FILE_OUTPUT.load(std::memory_order_acquire);
        if (output == nullptr) {
            return false;
        }
    }
    StringBuilder record;
    record + *APPLICATION_NAME + "\t" + file + "\t" + line + "\t" + condition + "\t" + message;
    try {
        output->writeLine(record);
    } catch (const Exception&) {
        // An unrecorded failure takes the normal road instead.
        return false;
    }
    return !didAttachDebugger;
}

// Set while the calling thread builds the report of a failed assertion. The
// report is built with the core library itself; an assertion that fails
// inside it (a builder that cannot grow, when the heap is exhausted) is not
// reported in turn, or every report would fail the same way without end.
thread_local bool reportingAssertion = false;

class ReportingAssertion {
public:
    ReportingAssertion() : mOuter(std::exchange(reportingAssertion, true)) {}
    ~ReportingAssertion() { reportingAssertion = mOuter; }
    ReportingAssertion(const ReportingAssertion&) = delete;
    ReportingAssertion& operator=(const ReportingAssertion&) = delete;

private:
    bool mOuter;
};

void writeLineToError(const String& text) {
    try {
        getError()->writeLine(text);
        getError()->flush();
    } catch (const Exception&) {
    }
}

}  // namespace

bool checkHasAttachedDebugger() {
    static std::once_flag debuggerPredicate;
    static bool debuggerIsAttached = false;
    std::call_once(debuggerPredicate, [] { debuggerIsAttached = isTraced(); });
    return debuggerIsAttached;
}

std::atomic<bool> didAttachDebugger{checkHasAttachedDebugger()};

String getStackTrace() {
    return String(describeCallStack(100).c_str());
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
    if (reportingAssertion) {
        return false;
    }
    {
        const ReportingAssertion reporting;
        if (writeAssertionFailedToFileIfNeeded(condition, message, file, line)) {
            return false;
        }
        writeLineToError(getAssertionErrorMessage(condition, message, function, file, line));
    }
    if (ignoreThisAssert != nullptr && ignoreThisAssert->load()) {
        return false;
    }
    const std::vector<AssertionFailedHandler>& stack = !assertionFailedHandlerStackForThread.empty()
                                                               ? assertionFailedHandlerStackForThread
                                                               : *assertionFailedHandlerStack;
    AssertionFailedHandler handler = stack.empty() ? &abortOnAssertion : stack.back();
    if (handler == nullptr) {
        abort(message, file, line);
    }
    return handler(condition, message, function, file, line, ignoreThisAssert);
}

void assertionIgnored(const String& condition, const String& message, const char* function, const char* file,
                      int line) {
    if (reportingAssertion) {
        return;
    }
    const ReportingAssertion reporting;
    writeLineToError(StringBuilder("Assertion ignored: ") +
                     getAssertionErrorMessage(condition, message, function, file, line));
}

bool abortOnAssertion(const String&, const String& message, const char*, const char* file, int line,
                      std::atomic<bool>*) {
    abort(message, file, line);
}

void popAssertionFailedHandlerForCurrentThread() {
    assertionFailedHandlerStackForThread.pop_back();
}

String rangeConditionText(const char* rangeText, RangeNumber value, RangeNumber low, RangeNumber high) {
    StringBuilder text(rangeText);
    auto appendNumber = [&text](RangeNumber number) {
        if (number.negative) {
            text.append(Char{'-'});
        }
        text.formatNumber(number.magnitude, 10);
    };
    text.append(" (");
    appendNumber(value);
    text.append(" in range ");
    appendNumber(low);
    text.append("...");
    appendNumber(high);
    return text.append(")");
}

// Each step is guarded: whatever fails while reporting, the process still ends.
void abort(const String& message, const char* file, int line) {
    try {
        writeAssertionFailedToFileIfNeeded("Abort", message, file, line);
    } catch (...) {
    }
    try {
        StringBuilder text("Abort in process ");
        appendProcess(text);
        if (!message.isEmpty()) {
            text + "\n" + message;
        }
        text + "\n\nLocation: " + file + ":" + line + "\n\n" + getStackTrace() + "\n";
        getError()->writeString(text);
        getError()->flush();
    } catch (...) {
    }
    try {
        Thread::sleepFor(1.0);
    } catch (...) {
    }
    forceSegfault();
}

void abortIllegalState(const String& text, const char* file, int line) {
    abort(StringBuilder("Illegal state: ") + text, file, line);
}

void abortFatalState(const String& text, const char* file, int line) {
    abort(StringBuilder("Fatal state: ") + text, file, line);
}

void forceSegfault() {
    struct CrashMe {
        [[noreturn]] static void crash() {
            std::raise(SIGSEGV);
            // Only reached when a signal handler resumed us.
            log(String(), LOG_WARNING, "Trying to crash");
            std::abort();
        }
    };
    CrashMe::crash();
}

}  // namespace base::core
