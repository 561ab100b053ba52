#include "base/core/System.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "base/core/BufferedOutputStream.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/ExecStrings.h"
#include "base/core/RetryOnInterrupt.h"
#include "base/core/StdInputStream.h"
#include "base/core/StdOutputStream.h"
#include "base/core/StringBuilder.h"
#include "base/core/ThreadSafeOutputStream.h"

namespace base::core {

namespace {

// A standard stream: thread-safe, flushed after every line, over a 1024-byte
// buffer over the standard library stream. It is never released.
OutputStream* makeStandardStream(std::ostream& stream) {
    SmartPtr<OutputStream> standard = new StdOutputStream(&stream, false, false, &gUTF8, ENDIAN_BIG);
    SmartPtr<OutputStream> buffered = new BufferedOutputStream(standard, 1024);
    auto* threadSafe = new ThreadSafeOutputStream(buffered, true);
    threadSafe->incrementRefCount();
    return threadSafe;
}

// Makes the standard streams while the library is loaded, before any other
// thread can ask for them, and flushes what is still buffered at exit without
// destroying them.
struct StandardStreams {
    StandardStreams() {
        getError();
        getOut();
        getIn();
    }
    ~StandardStreams() {
        getOut()->flush();
        getError()->flush();
    }
};

StandardStreams standardStreams;

[[noreturn]] void execChild(const ExecStrings& arguments) {
    execvp(arguments.first(), arguments.get());
    _exit(255);
}

int waitForChild(pid_t pid) {
    int status = 0;
    if (retryOnInterrupt([&] { return waitpid(pid, &status, 0); }) == -1) {
        throw ProcessException(StringBuilder("Could not wait for child process: ") + getSystemError());
    }
    return status;
}

}  // namespace

OutputStream* getOut() {
    static OutputStream* const out = makeStandardStream(std::cout);
    return out;
}

OutputStream* getError() {
    static OutputStream* const error = makeStandardStream(std::cerr);
    return error;
}

InputStream* getIn() {
    static InputStream* const in = [] {
        auto* stream = new StdInputStream(&std::cin, false, &gUTF8, ENDIAN_BIG);
        stream->incrementRefCount();
        return stream;
    }();
    return in;
}

String getEnvVar(const String& name, bool* found) {
    const char* value = std::getenv(name.getStdString().c_str());
    String decoded;
    bool valid = value != nullptr;
    if (valid) {
        try {
            decoded = String(value);
        } catch (const TextDecodingException&) {
            valid = false;
        }
    }
    if (found != nullptr) {
        *found = valid;
    }
    return valid ? decoded : String::EMPTY;
}

String getStringEnvVar(const String& name, const String& defaultValue) {
    bool found = false;
    String value = getEnvVar(name, &found);
    return found ? value : defaultValue;
}

String getUserName() {
    return getEnvVar("USER");
}

String getSystemError() {
    char buffer[256];
    return String(strerror_r(errno, buffer, sizeof(buffer)));
}

int execAndWait(const std::vector<String>& args) {
    const ExecStrings arguments(args);
    pid_t pid = fork();
    if (pid == 0) {
        execChild(arguments);
    }
    if (pid < 0) {
        throw ProcessException("Could not fork child process");
    }
    const int status = waitForChild(pid);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSTOPPED(status)) {
        throw ProcessException("Process did not exit normally");
    }
    StringBuilder message(WCOREDUMP(status) ? "Process crashed with signal "
                                            : "Process terminated due to signal ");
    throw ProcessException(message + WTERMSIG(status));
}

void exec(const std::vector<String>& args) {
    const ExecStrings arguments(args);
    // The program runs as a grandchild: its parent ends at once and is reaped
    // here, and the orphaned program is reaped by the system when it ends, so
    // no zombie is left behind. The parent's exit code tells whether it could
    // fork the program.
    pid_t pid = fork();
    if (pid == 0) {
        const pid_t program = fork();
        if (program == 0) {
            execChild(arguments);
        }
        _exit(program < 0 ? 1 : 0);
    }
    if (pid < 0) {
        throw ProcessException("Error forking child process");
    }
    const int status = waitForChild(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw ProcessException("Error forking child process");
    }
}

void simulateCrash(CrashSimulationMode mode) {
    switch (mode) {
        case CRASH_ILLEGAL_STATE:
            HX_ILLEGAL_STATE("simulate crash with illegal state");
        case CRASH_ABORT:
            abort("simulate crash using abort", __FILE__, __LINE__);
        case CRASH_SEGFAULT:
            forceSegfault();
        case CRASH_UNCAUGHT_EXCEPTION:
            throw ThisExceptionIsNeverCaught();
        case CRASH_ILLEGAL_INSTRUCTION:
            __builtin_trap();
    }
    abort("Unknown crash simulation mode", __FILE__, __LINE__);
}

}  // namespace base::core
