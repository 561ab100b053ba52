#pragma once

#include <cstdint>
#include <vector>

#include "base/core/Object.h"
#include "base/core/String.h"

namespace base::core {

struct EnvironmentVariable {
    String name;
    String value;
};

// A child's whole environment, in order.
using Environment = std::vector<EnvironmentVariable>;

// Starts another program as a child process, with its standard output and
// error optionally sent to files, and waits for it.
//
// Between fork and exec the child logs and creates the redirect files'
// directories, which is sound only while the calling process runs no other
// thread (a lock held by another thread at the fork would stay locked in the
// child): the launcher's parent process is such a caller.
class ChildProcess : public Object {
public:
    ChildProcess() = default;
    // Kills a child that is still recorded and waits for it.
    ~ChildProcess() override;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Native paths of the files that receive the child's standard output and
    // error (created with their directories, emptied); empty: inherit. The
    // same path for both shares one open file. Set them before launch.
    void redirectStdOut(const String& path) { mStdOutPath = path; }
    void redirectStdErr(const String& path) { mStdErrPath = path; }

    // Starts args[0] with args. With an environment, args[0] is a path and
    // the environment is the child's whole one; without, a name without '/'
    // is looked up on PATH and the child inherits this process's environment.
    // A program that cannot be run ends the child with 255, a redirect that
    // cannot be set up with 1. Throws IOException when no child can be made,
    // and while an earlier child is still recorded (waitForExit forgets it).
    void launch(const std::vector<String>& args, const Environment* environment);

    // Waits for the child and returns its wait status, or -1 when waiting
    // failed; afterwards no child is recorded, and further calls return the
    // same result at once.
    int waitForExit();

    // The recorded child's process id, or -1.
    int32_t getProcessId() const { return mProcessId; }

private:
    [[noreturn]] void runChild(const char* program, char* const* argv, char* const* environment) const;

    String mStdOutPath;
    String mStdErrPath;
    int32_t mProcessId = -1;
    int32_t mWaitStatus = 0;
};

}  // namespace base::core
