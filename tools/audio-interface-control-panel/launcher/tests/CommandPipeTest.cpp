#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

class ExistingCommandPipeTest : public CommandPipeTest<::testing::TestWithParam<mode_t>> {};

// Another local user who may write to the pipe could send the launcher's
// commands.
TEST_P(ExistingCommandPipeTest, IsKeptForTheUserAlone) {
    makePipe(pipe(), GetParam());
    const ino_t before = statusOf(pipe()).st_ino;
    LogCapture log;
    EXPECT_EQ(make(), pipe());
    const struct stat status = statusOf(pipe());
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_ino, before);
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ExistingCommandPipeTest, ::testing::Values(0666, 0644, 0622, 0400, 0600),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "mode%o", info.param);
                             return std::string(name);
                         });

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
