#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/core/Exceptions.h"
#include "base/core/FilePath.h"
#include "base/core/FileSystem.h"

#include "env/ScopedEnv.h"

using namespace base::core;
using harlix::testing::ScopedEnv;

namespace {

std::string textOf(const FilePath& path) {
    return path.getText().getStdString();
}

// Runs a test in a chosen working directory and goes back afterwards.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const char* path) : mOld(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};

struct TextCase {
    const char* name;
    const char* input;
    const char* expected;
};

auto caseName = [](const auto& info) { return info.param.name; };

class FilePathInitTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilePathInitTest, Normalises) {
    EXPECT_EQ(textOf(FilePath(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FilePathInitTest,
                         ::testing::Values(TextCase{"empty", "", ""}, TextCase{"slash", "/", ""},
                                           TextCase{"onlySlashes", "///", ""},
                                           TextCase{"doubleQuote", "\"", ""},
                                           TextCase{"twoDoubleQuotes", "\"\"", "\"\""},
                                           TextCase{"slashAndDoubleQuote", "/\"", "\""},
                                           TextCase{"repeatedSeparators", "//Users///x/", "Users/x"},
                                           TextCase{"normal", "Users/x", "Users/x"},
                                           TextCase{"oneName", "x", "x"},
                                           TextCase{"dotsAreNames", "a/./b/../c", "a/./b/../c"},
                                           TextCase{"oneTrailingSeparator", "a//", "a"},
                                           TextCase{"noSeparatorTakenAsItStands", " x ", " x "}),
                         caseName);

class FilePathParentTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilePathParentTest, CutsTheLastComponent) {
    EXPECT_EQ(textOf(FilePath(GetParam().input).getParent()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, FilePathParentTest,
                         ::testing::Values(TextCase{"twoComponents", "Users/x", "Users"},
                                           TextCase{"oneComponent", "Users", ""}, TextCase{"root", "", ""},
                                           TextCase{"three", "a/b/c", "a/b"}),
                         caseName);

struct SubPathCase {
    const char* name;
    const char* path;
    const char* relative;
    const char* expected;
};

class FilePathSubPathTest : public ::testing::TestWithParam<SubPathCase> {};

TEST_P(FilePathSubPathTest, AppendsTheTextAsItStands) {
    EXPECT_EQ(textOf(FilePath(GetParam().path).getSubPath(GetParam().relative)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, FilePathSubPathTest,
                         ::testing::Values(SubPathCase{"onRoot", "", "Library/Logs", "Library/Logs"},
                                           SubPathCase{"onRootNotNormalised", "", "/b/", "/b/"},
                                           SubPathCase{"empty", "Users/x", "", "Users/x"},
                                           SubPathCase{"separatorKept", "a", "/b", "a//b"},
                                           SubPathCase{"severalComponents", "a", "b/c", "a/b/c"}),
                         caseName);

TEST(FilePathRoot, IsTheEmptyText) {
    EXPECT_TRUE(FilePath::ROOT->isRoot());
    EXPECT_EQ(*FilePath::ROOT, FilePath("/"));
}

class FilePathToNativeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilePathToNativeTest, PrefixesASeparator) {
    EXPECT_EQ(LocalFileSystem::filePathToNative(FilePath(GetParam().input)).getStdString(),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, FilePathToNativeTest,
                         ::testing::Values(TextCase{"root", "", "/"},
                                           TextCase{"twoComponents", "Users/x", "/Users/x"}),
                         caseName);

// Relative native paths are resolved against /tmp as the working directory.
class FilePathFromNativeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilePathFromNativeTest, ResolvesDotsAndSeparators) {
    WorkingDirectory inTmp("/tmp");
    EXPECT_EQ(textOf(LocalFileSystem::filePathFromNative(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Natives, FilePathFromNativeTest,
                         ::testing::Values(TextCase{"dotsResolved", "/a/./b/../c/", "a/c"},
                                           TextCase{"parentOfRootIsRoot", "/../x", "x"},
                                           TextCase{"root", "/", ""},
                                           TextCase{"repeatedSeparators", "//a//b", "a/b"},
                                           TextCase{"relative", "x/y", "tmp/x/y"},
                                           TextCase{"empty", "", "tmp"},
                                           TextCase{"relativeAboveRoot", "../../x", "x"},
                                           TextCase{"dotDotDotIsAName", "/...", "..."}),
                         caseName);

TEST(FileSystemCurrentNativePath, IsTheWorkingDirectory) {
    WorkingDirectory inTmp("/tmp");
    EXPECT_EQ(LocalFileSystem::getCurrentNativePath().getStdString(), "/tmp");
}

TEST(FileSystemCurrentNativePath, FailsWhenTheWorkingDirectoryIsGone) {
    char name[] = "/tmp/hx-cwd-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    WorkingDirectory inRemoved(name);
    ASSERT_EQ(rmdir(name), 0);
    try {
        LocalFileSystem::filePathFromNative("relative");
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.getMessage().getStdString(),
                  "Could not determine current working directory: No such file or directory");
    }
}

struct HomeCase {
    const char* name;
    std::optional<std::string> home;
    const char* expectedNative;
    const char* expectedPath;
};

class FileSystemUserHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(FileSystemUserHomeTest, FollowsHome) {
    WorkingDirectory inTmp("/tmp");
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(LocalFileSystem::getUserHomeNativePath().getStdString(), GetParam().expectedNative);
    EXPECT_EQ(textOf(LocalFileSystem::getUserHomePath()), GetParam().expectedPath);
}

INSTANTIATE_TEST_SUITE_P(Homes, FileSystemUserHomeTest,
                         ::testing::Values(HomeCase{"set", "/home/u/", "/home/u/", "home/u"},
                                           HomeCase{"unsetIsTheWorkingDirectory", std::nullopt, "", "tmp"}),
                         caseName);

}  // namespace
