#include "base/core/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/ExecStrings.h"
#include "base/core/FileSystem.h"
#include "base/core/Log.h"
#include "base/core/PosixFiles.h"
#include "base/core/RetryOnInterrupt.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"

namespace base::core {

namespace {

std::vector<std::string> environmentStrings(const Environment& environment) {
    std::vector<std::string> strings;
    for (const EnvironmentVariable& variable : environment) {
        strings.push_back(variable.name.getStdString() + "=" + variable.value.getStdString());
    }
    return strings;
}

// In the child: the open descriptor moved above the standard streams'. When
// the parent's standard input and output are closed, stdout's file opens on 0
// and stderr's on 1, where installing stdout would close stderr's file.
int aboveStandardStreams(int descriptor) {
    if (descriptor > STDERR_FILENO) {
        return descriptor;
    }
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved == -1) {
        const IOException failure = systemError();
        ::close(descriptor);
        throw failure;
    }
    ::close(descriptor);
    return moved;
}

// In the child: creates the file (and its directories) that receives one of
// its streams, on a descriptor above the standard streams'. A failure ends the
// child with 1.
int openRedirectFile(const String& path, const char* stream) {
    logInfo(StringBuilder("Redirecting ") + stream + " to " + path);
    try {
        fs->createDirectories(LocalFileSystem::filePathFromNative(path).getParent());
        const std::string bytes = encodeNativePath(path);
        // Close-on-exec: the program gets the file only as its stream.
        const int descriptor = retryOnInterrupt(
                [&] { return ::open(bytes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
        if (descriptor == -1) {
            throw systemError();
        }
        return aboveStandardStreams(descriptor);
    } catch (const IOException& e) {
        logError(StringBuilder("Could not open ") + stream + " redirect file " + path + ": " +
                 e.getMessage());
        _exit(1);
    }
}

// In the child: makes the open redirect file one of its standard streams. A
// failure ends the child with 1.
void installRedirect(int descriptor, int standardDescriptor, const char* stream, bool keepOpen) {
    if (retryOnInterrupt([&] { return ::dup2(descriptor, standardDescriptor); }) == -1) {
        const String reason = getSystemError();
        ::close(descriptor);
        logError(StringBuilder("Error changing ") + stream + " file descriptor in child process: " + reason);
        _exit(1);
    }
    // The log's stream: when the parent's standard output was closed, what it
    // failed to write there left the stream failed, and a failed stream
    // writes nothing more; it has a file now.
    if (standardDescriptor == STDOUT_FILENO) {
        std::cout.clear();
    }
    logInfo(StringBuilder(stream) + " successfully redirected");
    if (!keepOpen) {
        ::close(descriptor);
    }
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (mProcessId > 0) {
        ::kill(mProcessId, SIGKILL);
        waitForExit();
    }
}

void ChildProcess::launch(const std::vector<String>& args, const Environment* environment) {
    // A second child would make the first one unreachable: never waited for,
    // never killed.
    if (mProcessId != -1) {
        throw IOException(StringBuilder("Could not launch process: child process with PID ") + mProcessId +
                          " has not been waited for");
    }
    StringBuilder announcement("About to start the following process: ");
    for (const String& arg : args) {
        announcement + " " + arg;
    }
    logInfo(announcement);
    const long long argc = static_cast<long long>(args.size()) + 1;
    HX_ASSERT_IN_RANGE(argc, 1, 10240);

    std::optional<ExecStrings> arguments;
    std::optional<ExecStrings> variables;
    try {
        arguments.emplace(args);
        if (environment != nullptr) {
            variables.emplace(environmentStrings(*environment));
        }
    } catch (const std::bad_alloc&) {
        throw IOException("Could not allocate memory for argument to process");
    }

    const pid_t pid = ::fork();
    if (pid == 0) {
        runChild(arguments->first(), arguments->get(), variables ? variables->get() : nullptr);
    }
    mProcessId = pid;
    logInfo(StringBuilder("Child process launched with PID ") + static_cast<int>(pid));
    if (pid == -1) {
        throw IOException("Could not launch process");
    }
}

// Everything here ends with exec or _exit: the child must run neither exit
// handlers nor buffered output that it copied from the parent.
void ChildProcess::runChild(const char* program, char* const* argv, char* const* environment) const {
    const int out = mStdOutPath.isEmpty() ? -1 : openRedirectFile(mStdOutPath, "stdout");
    int err = -1;
    if (!mStdErrPath.isEmpty()) {
        err = mStdErrPath == mStdOutPath ? out : openRedirectFile(mStdErrPath, "stderr");
    }
    if (out != -1) {
        installRedirect(out, STDOUT_FILENO, "stdout", err == out);
    }
    if (err != -1) {
        installRedirect(err, STDERR_FILENO, "stderr", false);
    }
    if (environment != nullptr) {
        ::execve(program, argv, environment);
    } else {
        ::execvp(program, argv);
    }
    _exit(255);
}

int ChildProcess::waitForExit() {
    if (mProcessId == -1) {
        return mWaitStatus;
    }
    int status = 0;
    if (retryOnInterrupt([&] { return ::waitpid(mProcessId, &status, 0); }) == mProcessId) {
        if (WEXITSTATUS(status) != 0) {
            logError(StringBuilder("Child process with PID ") + mProcessId +
                     " exited with error code: " + WEXITSTATUS(status));
        }
        // A crash leaves no exit code, and often no word in the child's own
        // output either.
        if (WIFSIGNALED(status)) {
            logError(StringBuilder("Child process with PID ") + mProcessId + " was ended by signal " +
                     WTERMSIG(status) + ": " + ::strsignal(WTERMSIG(status)));
        }
        mWaitStatus = status;
    } else {
        const String reason = getSystemError();
        logError(StringBuilder("Can't wait for child process with PID ") + mProcessId + ": " + reason);
        mWaitStatus = -1;
    }
    mProcessId = -1;
    return mWaitStatus;
}

}  // namespace base::core
