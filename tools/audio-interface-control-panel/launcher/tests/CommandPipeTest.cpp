#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "base/core/tests/FileTestSupport.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using harlix::testing::InTemporaryDirectory;
using harlix::testing::readFile;
using harlix::testing::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A named pipe of that mode, whatever the file-creation mask; returns its path.
std::string makePipe(const std::string& path, mode_t mode) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
    return path;
}

// The test's directory stands for the application-support folder.
template <class Base = ::testing::Test>
class CommandPipeTest : public InTemporaryDirectory<Base> {
protected:
    std::string pipe() const { return this->native("launcher-pipe"); }
    std::string make() { return makeCommandPipe(this->native()).getStdString(); }
    static struct stat statusOf(const std::string& path) {
        struct stat status{};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status;
    }
};

using NewCommandPipeTest = CommandPipeTest<>;

TEST_F(NewCommandPipeTest, IsAPipeForTheUserAlone) {
    LogCapture log;
    EXPECT_EQ(make(), pipe());
    const struct stat status = statusOf(pipe());
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(NewCommandPipeTest, WithoutTheFolderThereIsNone) {
    LogCapture log;
    EXPECT_EQ(makeCommandPipe(native("missing")).getStdString(), "");
    EXPECT_THAT(log.lines(), ElementsAre("error Could not make the launcher pipe " + native("missing") +
                                         "/launcher-pipe: No such file or directory"));
}

// A pipe held without opening it (a reader or writer would change what it
// does), so that it can be told apart from one put in its place later.
class HeldPipe {
public:
    explicit HeldPipe(const std::string& path) : mDescriptor(::open(path.c_str(), O_PATH | O_CLOEXEC)) {
        EXPECT_NE(mDescriptor, -1) << path;
    }
    ~HeldPipe() { ::close(mDescriptor); }
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    int descriptor() const { return mDescriptor; }
    // Whether a path still leads to it.
    bool isLinked() const {
        struct stat status{};
        EXPECT_EQ(::fstat(mDescriptor, &status), 0);
        return status.st_nlink > 0;
    }

private:
    int mDescriptor;
};

struct ExistingPipeCase {
    mode_t mode;
    bool replaced;
};

class ExistingCommandPipeTest : public CommandPipeTest<::testing::TestWithParam<ExistingPipeCase>> {};

// Another local user who may write to the pipe could send the launcher's
// commands: the user's pipe is kept only when it is the user's alone already.
TEST_P(ExistingCommandPipeTest, IsKeptOrReplacedForTheUserAlone) {
    makePipe(pipe(), GetParam().mode);
    const HeldPipe earlier(pipe());
    LogCapture log;
    EXPECT_EQ(make(), pipe());
    const struct stat status = statusOf(pipe());
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(!earlier.isLinked(), GetParam().replaced);
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ExistingCommandPipeTest,
                         ::testing::Values(ExistingPipeCase{0666, true}, ExistingPipeCase{0644, true},
                                           ExistingPipeCase{0622, true}, ExistingPipeCase{0400, true},
                                           ExistingPipeCase{0600, false}),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "mode%o", info.param.mode);
                             return std::string(name);
                         });

// A process that waits in open, to write, at a pipe until a reader comes,
// standing for another user's. It reaches the held pipe through its
// descriptor, so that it waits at that very pipe, whatever lies at the path
// by the time it runs.
class WaitingWriter {
public:
    explicit WaitingWriter(const HeldPipe& pipe) {
        const std::string reopened = "/proc/self/fd/" + std::to_string(pipe.descriptor());
        mProcess = ::fork();
        if (mProcess == 0) {
            _exit(::open(reopened.c_str(), O_WRONLY) != -1 ? 0 : 1);
        }
    }
    ~WaitingWriter() {
        if (mProcess > 0) {
            ::kill(mProcess, SIGKILL);
            ::waitpid(mProcess, nullptr, 0);
        }
    }
    WaitingWriter(const WaitingWriter&) = delete;
    WaitingWriter& operator=(const WaitingWriter&) = delete;

    // Whether its open has returned with the pipe within the time.
    bool gotThePipeWithin(std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        do {
            int status = 0;
            if (::waitpid(mProcess, &status, WNOHANG) == mProcess) {
                mProcess = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

private:
    pid_t mProcess = -1;
};

using EarlierCommandPipeTest = CommandPipeTest<>;

// Opened for reading, the earlier pipe would let the writer through, and it
// would keep its descriptor whatever mode the pipe got afterwards.
TEST_F(EarlierCommandPipeTest, AWriterWaitingAtItNeverGetsThePipeJavaReads) {
    makePipe(pipe(), 0666);
    const HeldPipe earlier(pipe());
    WaitingWriter writer(earlier);

    EXPECT_EQ(make(), pipe());
    // As Java opens it, to read the commands.
    const int reader = ::open(pipe().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_NE(reader, -1);

    EXPECT_FALSE(writer.gotThePipeWithin(std::chrono::milliseconds(200)));
    EXPECT_FALSE(earlier.isLinked());
    ::close(reader);
}

struct RefusalCase {
    const char* name;
    // Puts something other than the user's pipe at the pipe's path; returns
    // the path whose status must stay as it is.
    std::string (*place)(const std::string& folder);
    bool needsRoot;
};

class RefusedCommandPipeTest : public CommandPipeTest<::testing::TestWithParam<RefusalCase>> {};

TEST_P(RefusedCommandPipeTest, IsNotUsedAndKeptAsItIs) {
    if (GetParam().needsRoot && geteuid() != 0) {
        GTEST_SKIP() << "giving a pipe to another user needs root";
    }
    const std::string kept = GetParam().place(native());
    const struct stat before = statusOf(kept);
    const std::string content = S_ISREG(before.st_mode) ? readFile(kept) : "";
    LogCapture log;
    EXPECT_EQ(make(), "");
    EXPECT_THAT(log.lines(), ElementsAre("error Not using the launcher pipe " + pipe() +
                                         ": it is not a named pipe of the current user"));
    const struct stat after = statusOf(kept);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    if (S_ISREG(before.st_mode)) {
        EXPECT_EQ(readFile(kept), content);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Places, RefusedCommandPipeTest,
        ::testing::Values(RefusalCase{"file",
                                      [](const std::string& folder) {
                                          writeFile(folder + "/launcher-pipe", "keep");
                                          return folder + "/launcher-pipe";
                                      },
                                      false},
                          RefusalCase{"directory",
                                      [](const std::string& folder) {
                                          std::filesystem::create_directory(folder + "/launcher-pipe");
                                          return folder + "/launcher-pipe";
                                      },
                                      false},
                          // The link is not followed: the pipe it leads to keeps its mode.
                          RefusalCase{"linkToAPipe",
                                      [](const std::string& folder) {
                                          const std::string target = makePipe(folder + "/elsewhere", 0666);
                                          std::filesystem::create_symlink(target, folder + "/launcher-pipe");
                                          return target;
                                      },
                                      false},
                          RefusalCase{"anotherUsersPipe",
                                      [](const std::string& folder) {
                                          const std::string pipe = makePipe(folder + "/launcher-pipe", 0666);
                                          EXPECT_EQ(chown(pipe.c_str(), 65534, 65534), 0);
                                          return pipe;
                                      },
                                      true}),
        [](const auto& info) { return info.param.name; });

}  // namespace
