#include "tools/audio-interface-control-panel/launcher/JavaTemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/core/tests/FileTestSupport.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using base::core::String;
using harlix::testing::InTemporaryDirectory;
using harlix::testing::readFile;
using harlix::testing::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The test's directory stands for the system's temporary folder.
template <class Base = ::testing::Test>
class TempDirTest : public InTemporaryDirectory<Base> {
protected:
    std::string setup(const char* userName, const char* testBotId) {
        return setupTempDir(String((this->native() + "/").c_str()), userName, testBotId).getStdString();
    }
    // The two lines of a folder that cannot be used.
    std::vector<std::string> refusal(const std::string& relative, const std::string& reason) const {
        const std::string text = this->text(relative);
        return {"error Error creating temporary directory path: " + text + " :" + reason,
                "error Cannot use custom temporary directory path " + text +
                        " using Java default temporary directory instead"};
    }
};

struct NameCase {
    const char* name;
    const char* userName;
    const char* testBotId;
    const char* folder;
};

class NewTempDirTest : public TempDirTest<::testing::TestWithParam<NameCase>> {};

TEST_P(NewTempDirTest, IsMadeForTheUserAlone) {
    LogCapture log;
    EXPECT_EQ(setup(GetParam().userName, GetParam().testBotId), native(GetParam().folder));
    struct stat status;
    ASSERT_EQ(lstat(native(GetParam().folder).c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, NewTempDirTest,
                         ::testing::Values(NameCase{"user", "alice", "", "harlix-alice"},
                                           NameCase{"testBot", "alice", "7", "harlix-alice-7"},
                                           NameCase{"noUserName", "", "7", "harlix--7"}),
                         [](const auto& info) { return info.param.name; });

using ExistingTempDirTest = TempDirTest<>;

TEST_F(ExistingTempDirTest, OfTheUserIsEmptiedAndUsed) {
    std::filesystem::create_directories(native("harlix-alice/sub/deeper"));
    writeFile(native("harlix-alice/file"), "x");
    writeFile(native("harlix-alice/sub/deeper/file"), "y");
    LogCapture log;
    EXPECT_EQ(setup("alice", ""), native("harlix-alice"));
    EXPECT_TRUE(std::filesystem::is_empty(native("harlix-alice")));
    EXPECT_THAT(log.lines(), IsEmpty());
}

struct ModeCase {
    const char* name;
    mode_t mode;
};

class ExistingTempDirModeTest : public TempDirTest<::testing::TestWithParam<ModeCase>> {};

// A folder that an earlier run (or another program) left open to others
// would show them Java's temporary files.
TEST_P(ExistingTempDirModeTest, IsLeftToTheUserAlone) {
    std::filesystem::create_directory(native("harlix-alice"));
    writeFile(native("harlix-alice/file"), "x");
    ASSERT_EQ(chmod(native("harlix-alice").c_str(), GetParam().mode), 0);
    LogCapture log;
    EXPECT_EQ(setup("alice", ""), native("harlix-alice"));
    struct stat status;
    ASSERT_EQ(lstat(native("harlix-alice").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(native("harlix-alice")));
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ExistingTempDirModeTest,
                         ::testing::Values(ModeCase{"readableByAll", 0755}, ModeCase{"writableByAll", 0777},
                                           ModeCase{"stickyAndWritableByAll", 01777},
                                           ModeCase{"readableByTheGroup", 0750},
                                           ModeCase{"notWritableByTheUser", 0500}, ModeCase{"private", 0700}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ExistingTempDirTest, LinkIsRefusedAndWhatItLeadsToKept) {
    std::filesystem::create_directory(native("elsewhere"));
    writeFile(native("elsewhere/precious"), "keep");
    std::filesystem::create_directory_symlink(native("elsewhere"), native("harlix-alice"));
    LogCapture log;
    EXPECT_EQ(setup("alice", ""), "");
    EXPECT_EQ(readFile(native("elsewhere/precious")), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(native("harlix-alice")));
    EXPECT_EQ(log.lines(),
              refusal("harlix-alice", "Not a directory of the current user: " + native("harlix-alice")));
}

TEST_F(ExistingTempDirTest, FileIsRefusedAndKept) {
    writeFile(native("harlix-alice"), "keep");
    LogCapture log;
    EXPECT_EQ(setup("alice", ""), "");
    EXPECT_EQ(readFile(native("harlix-alice")), "keep");
    EXPECT_EQ(log.lines(),
              refusal("harlix-alice", "Not a directory of the current user: " + native("harlix-alice")));
}

TEST_F(ExistingTempDirTest, AnotherUsersFolderIsRefusedAndKept) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    std::filesystem::create_directory(native("harlix-alice"));
    writeFile(native("harlix-alice/theirs"), "keep");
    ASSERT_EQ(chown(native("harlix-alice").c_str(), 65534, 65534), 0);
    LogCapture log;
    EXPECT_EQ(setup("alice", ""), "");
    EXPECT_EQ(readFile(native("harlix-alice/theirs")), "keep");
    EXPECT_EQ(log.lines(),
              refusal("harlix-alice", "Not a directory of the current user: " + native("harlix-alice")));
}

struct UnplainCase {
    const char* name;
    const char* userName;
    const char* testBotId;
    const char* where;  // where the folder would be, relative to the test's directory
};

class UnplainNameTest : public TempDirTest<::testing::TestWithParam<UnplainCase>> {};

TEST_P(UnplainNameTest, IsRefusedAndNothingMade) {
    std::filesystem::create_directory(native("harlix-x"));
    LogCapture log;
    EXPECT_EQ(setup(GetParam().userName, GetParam().testBotId), "");
    EXPECT_EQ(log.lines(),
              refusal(GetParam().where, "The user name and the test bot id must be plain names"));
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(native())) {
        entries.push_back(entry.path().string());
    }
    EXPECT_THAT(entries, ElementsAre(native("harlix-x")));
}

INSTANTIATE_TEST_SUITE_P(Names, UnplainNameTest,
                         ::testing::Values(UnplainCase{"userWithSlash", "x/inner", "", "harlix-x/inner"},
                                           UnplainCase{"testBotWithSlashes", "x", "a/../b", "b"},
                                           UnplainCase{"testBotDot", "x", ".", "harlix-x-."},
                                           UnplainCase{"testBotDotDot", "x", "..", "harlix-x-.."}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
