#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "base/core/BufferedOutputStream.h"
#include "base/core/FileSystem.h"

// Runs the exit-time destructors of the process, as exit does, without ending it.
extern "C" void __cxa_finalize(void* dso);

using namespace base::core;
using harlix::testing::InTemporaryDirectory;
using harlix::testing::ioErrorOf;
using harlix::testing::readFile;
using harlix::testing::writeFile;
namespace stdfs = std::filesystem;

namespace {

auto caseName = [](const auto& info) { return info.param.name; };

std::set<std::string> linesOf(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.insert(line);
    }
    return lines;
}

std::vector<std::string> sorted(const std::vector<String>& names) {
    std::vector<std::string> result;
    for (const String& name : names) {
        result.push_back(name.getStdString());
    }
    std::sort(result.begin(), result.end());
    return result;
}

// One entry of each kind the file system meets, in directory: file (5
// bytes), dir (holding inner), links to both and a dangling link.
void makeEntryKinds(const std::string& directory) {
    writeFile(directory + "/file", "12345");
    stdfs::create_directory(directory + "/dir");
    writeFile(directory + "/dir/inner", "");
    stdfs::create_symlink(directory + "/file", directory + "/linkToFile");
    stdfs::create_directory_symlink(directory + "/dir", directory + "/linkToDir");
    stdfs::create_symlink(directory + "/missing", directory + "/dangling");
}

class FileSystemTest : public InTemporaryDirectory<> {
protected:
    void SetUp() override {
        InTemporaryDirectory::SetUp();
        makeEntryKinds(native());
    }
};

struct TypeCase {
    const char* name;
    const char* entry;
    bool exists;
    bool isFile;
    bool isDirectory;
};

class FileSystemEntryTypeTest : public InTemporaryDirectory<::testing::TestWithParam<TypeCase>> {};

TEST_P(FileSystemEntryTypeTest, FollowsLinks) {
    makeEntryKinds(native());
    const FilePath entry = path(GetParam().entry);
    EXPECT_EQ(fs->exists(entry), GetParam().exists);
    EXPECT_EQ(fs->isFile(entry), GetParam().isFile);
    EXPECT_EQ(fs->isDirectory(entry), GetParam().isDirectory);
}

INSTANTIATE_TEST_SUITE_P(Entries, FileSystemEntryTypeTest,
                         ::testing::Values(TypeCase{"file", "file", true, true, false},
                                           TypeCase{"directory", "dir", true, false, true},
                                           TypeCase{"linkToFile", "linkToFile", true, true, false},
                                           TypeCase{"linkToDirectory", "linkToDir", true, false, true},
                                           TypeCase{"danglingLink", "dangling", false, false, false},
                                           TypeCase{"missing", "missing", false, false, false},
                                           TypeCase{"belowAFile", "file/x", false, false, false}),
                         caseName);

struct FailureCase {
    const char* name;
    std::function<void(const FilePath&)> operation;
    const char* entry;
    const char* before;  // the message is before, the native path of entry, after
    const char* after;
};

class FileSystemFailureTest : public InTemporaryDirectory<::testing::TestWithParam<FailureCase>> {};

TEST_P(FileSystemFailureTest, NamesThePathAndTheSystemError) {
    writeFile(native("file"), "");
    stdfs::create_directory(native("full"));
    writeFile(native("full/x"), "");
    const std::string entryNative = native(GetParam().entry);
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(path(GetParam().entry)); }),
              GetParam().before + entryNative + GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
        Operations, FileSystemFailureTest,
        ::testing::Values(
                FailureCase{"lengthOfMissing", [](const FilePath& p) { fs->getFileLength(p); }, "missing",
                            "Could not determine size of file ", ": No such file or directory"},
                FailureCase{"deleteMissing", [](const FilePath& p) { fs->deleteFile(p); }, "missing",
                            "Could not delete file ", ": No such file or directory"},
                FailureCase{"deleteDirectoryAsFile", [](const FilePath& p) { fs->deleteFile(p); }, "full",
                            "Could not delete file ", ": Is a directory"},
                FailureCase{"removeNonEmpty", [](const FilePath& p) { fs->removeDirectory(p); }, "full",
                            "Could not delete directory ", ": Directory not empty"},
                FailureCase{"removeFile", [](const FilePath& p) { fs->removeDirectory(p); }, "file",
                            "Could not delete directory ", ": Not a directory"},
                FailureCase{"createOverFile", [](const FilePath& p) { fs->createDirectory(p); }, "file",
                            "Could not create directory ", ": File exists"},
                FailureCase{"createInMissing", [](const FilePath& p) { fs->createDirectory(p); }, "missing/a",
                            "Could not create directory ", ": No such file or directory"},
                // The first directory whose creation fails is named.
                FailureCase{"createDirectoriesBelowFile",
                            [](const FilePath& p) { fs->createDirectories(p.getSubPath("a/b")); }, "file",
                            "Could not create directory ", ": File exists"},
                FailureCase{"inputStreamOfMissing",
                            [](const FilePath& p) { fs->createInputStream(p, nullptr); }, "missing",
                            "Could not open file \"", "\":No such file or directory"},
                FailureCase{"copyFromMissing",
                            [](const FilePath& p) { fs->copyFile(p, p.getParent().getSubPath("to")); },
                            "missing", "Could not open file \"", "\":No such file or directory"}),
        caseName);

struct FixedMessageCase {
    const char* name;
    std::function<void(const FilePath&)> operation;
    const char* message;
};

class FileSystemFixedMessageTest : public InTemporaryDirectory<::testing::TestWithParam<FixedMessageCase>> {};

TEST_P(FileSystemFixedMessageTest, Throws) {
    writeFile(native("file"), "");
    EXPECT_EQ(ioErrorOf([&] { GetParam().operation(path()); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
        Operations, FileSystemFixedMessageTest,
        ::testing::Values(
                FixedMessageCase{"listMissing",
                                 [](const FilePath& p) { fs->listChildren(p.getSubPath("missing")); },
                                 "listFiles failed, opendir returned nullptr"},
                FixedMessageCase{"listFile",
                                 [](const FilePath& p) { fs->listChildren(p.getSubPath("file")); },
                                 "listFiles failed, opendir returned nullptr"},
                FixedMessageCase{"inputStreamOfRoot",
                                 [](const FilePath&) { fs->createInputStream(*FilePath::ROOT, nullptr); },
                                 "Cannot create input stream for file system root"},
                FixedMessageCase{"outputStreamOfRoot",
                                 [](const FilePath&) { fs->createOutputStream(*FilePath::ROOT, nullptr); },
                                 "Cannot create output stream for file system root"}),
        caseName);

TEST_F(FileSystemTest, FileLengthIsTheSize) {
    EXPECT_EQ(fs->getFileLength(path("file")), 5u);
}

TEST_F(FileSystemTest, DeleteFileRemovesALinkNotItsTarget) {
    fs->deleteFile(path("linkToFile"));
    fs->deleteFile(path("dangling"));
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(native("linkToFile"))));
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(native("dangling"))));
    EXPECT_EQ(readFile(native("file")), "12345");
}

class FileSystemUmaskTest : public InTemporaryDirectory<> {
protected:
    void TearDown() override {
        ::umask(mSaved);
        InTemporaryDirectory::TearDown();
    }
    mode_t mSaved = ::umask(022);
};

TEST_F(FileSystemUmaskTest, NewDirectoriesAre0776BeforeTheUmask) {
    fs->createDirectories(path("a/b"));
    struct stat status;
    ASSERT_EQ(::stat(native("a/b").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0754u);
    ASSERT_EQ(::stat(native("a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0754u);
}

TEST_F(FileSystemTest, CreatingAnExistingDirectoryIsNoError) {
    fs->createDirectory(path("dir"));
    fs->createDirectory(path("linkToDir"));
    fs->createDirectories(path("dir"));
    EXPECT_TRUE(stdfs::is_regular_file(native("dir/inner")));
}

TEST_F(FileSystemTest, ListsEveryEntryAndAppends) {
    writeFile(native("dir/.hidden"), "");
    std::vector<String> names{"kept"};
    fs->listChildren(path("dir"), names);
    EXPECT_EQ(sorted(names), (std::vector<std::string>{".hidden", "inner", "kept"}));

    std::vector<FilePath> paths = fs->listChildPaths(path("dir"));
    std::vector<String> texts;
    for (const FilePath& child : paths) {
        texts.push_back(child.getText());
    }
    EXPECT_EQ(sorted(texts), (std::vector<std::string>{text("dir/.hidden"), text("dir/inner")}));
}

TEST_F(FileSystemTest, ListingAnEmptyDirectoryGivesNothing) {
    stdfs::create_directory(native("empty"));
    EXPECT_TRUE(fs->listChildren(path("empty")).empty());
}

class FileSystemDeletionTest : public InTemporaryDirectory<> {
protected:
    // tree holds nested directories, hidden and empty entries and links that
    // lead out of it; outside is what the links lead to.
    void SetUp() override {
        InTemporaryDirectory::SetUp();
        stdfs::create_directories(native("outside/dir"));
        writeFile(native("outside/dir/kept"), "dir");
        writeFile(native("outside/file"), "file");
        stdfs::create_directories(native("tree/a/b/empty"));
        writeFile(native("tree/a/b/f"), "x");
        writeFile(native("tree/.hidden"), "x");
        stdfs::create_directory_symlink(native("outside/dir"), native("tree/a/linkToDir"));
        stdfs::create_symlink(native("outside/file"), native("tree/a/b/linkToFile"));
        stdfs::create_symlink(native("missing"), native("tree/dangling"));
    }

    void expectOutsideIntact() {
        EXPECT_EQ(readFile(native("outside/dir/kept")), "dir");
        EXPECT_EQ(readFile(native("outside/file")), "file");
    }
};

TEST_F(FileSystemDeletionTest, RemovesTheTreeAndItsLinksButNotWhatTheyLeadTo) {
    fs->deleteDirectoryRecursively(path("tree"));
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(native("tree"))));
    expectOutsideIntact();
}

TEST_F(FileSystemDeletionTest, ContentsLeaveTheDirectoryEmpty) {
    StringBuilder errors;
    EXPECT_TRUE(fs->deleteDirectoryContentsRecursively(path("tree"), errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(stdfs::is_empty(native("tree")));
    expectOutsideIntact();
}

struct RefusedCase {
    const char* name;
    const char* entry;
};

class FileSystemDeletionRefusalTest : public InTemporaryDirectory<::testing::TestWithParam<RefusedCase>> {};

// A path that is not a directory itself cannot be listed: a link to one is
// not followed, so that what it leads to is not emptied.
TEST_P(FileSystemDeletionRefusalTest, OfWhatIsNoDirectoryItself) {
    stdfs::create_directory(native("outside"));
    writeFile(native("outside/kept"), "kept");
    stdfs::create_directory_symlink(native("outside"), native("linkToDir"));
    writeFile(native("file"), "");
    const std::string message = "Could not list contentns of " + text(GetParam().entry) +
                                ": listFiles failed, opendir returned nullptr";
    EXPECT_EQ(ioErrorOf([&] { fs->deleteDirectoryContentsRecursively(path(GetParam().entry)); }), message);
    EXPECT_EQ(ioErrorOf([&] { fs->deleteDirectoryRecursively(path(GetParam().entry)); }), message);
    EXPECT_EQ(readFile(native("outside/kept")), "kept");
}

INSTANTIATE_TEST_SUITE_P(Entries, FileSystemDeletionRefusalTest,
                         ::testing::Values(RefusedCase{"missing", "missing"}, RefusedCase{"file", "file"},
                                           RefusedCase{"linkToDirectory", "linkToDir"}),
                         caseName);

// Fails a recursive deletion on entries with chosen names, as a root user can
// hardly make the system refuse: files named "undeletable" cannot be deleted,
// directories named "stuck" cannot be removed and directories named
// "unlistable" cannot be opened. afterCheck runs between the type check of
// an entry and what the deletion does with it.
class FailingFileSystem : public LocalFileSystem {
public:
    std::function<void(const std::string& name)> afterCheck = [](const std::string&) {};

    void removeDirectory(const FilePath& path) override {
        failFor(lastName(path), "stuck");
        LocalFileSystem::removeDirectory(path);
    }

protected:
    std::unique_ptr<OpenDirectory> openDirectoryForDeletion(const FilePath& path) const override {
        return std::make_unique<FailingDirectory>(LocalFileSystem::openDirectoryForDeletion(path),
                                                  afterCheck);
    }

private:
    static std::string lastName(const FilePath& path) {
        const std::string text = path.getText().getStdString();
        return text.substr(text.rfind('/') + 1);
    }

    static void failFor(const std::string& name, const char* failingName) {
        if (name == failingName) {
            throw IOException("injected failure");
        }
    }

    class FailingDirectory final : public OpenDirectory {
    public:
        FailingDirectory(std::unique_ptr<OpenDirectory> directory,
                         const std::function<void(const std::string&)>& afterCheck)
            : mDirectory(std::move(directory)), mAfterCheck(afterCheck) {}

        std::vector<Entry> listEntries() override { return mDirectory->listEntries(); }
        bool isDirectory(const Entry& entry) override {
            const bool directory = mDirectory->isDirectory(entry);
            mAfterCheck(entry.nativeName);
            return directory;
        }
        std::unique_ptr<OpenDirectory> openDirectory(const Entry& entry) override {
            failFor(entry.nativeName, "unlistable");
            return std::make_unique<FailingDirectory>(mDirectory->openDirectory(entry), mAfterCheck);
        }
        void deleteFile(const Entry& entry, const FilePath& path) override {
            failFor(entry.nativeName, "undeletable");
            mDirectory->deleteFile(entry, path);
        }
        void removeDirectory(const Entry& entry, const FilePath& path) override {
            failFor(entry.nativeName, "stuck");
            mDirectory->removeDirectory(entry, path);
        }

    private:
        std::unique_ptr<OpenDirectory> mDirectory;
        const std::function<void(const std::string&)>& mAfterCheck;
    };
};

class FileSystemDeletionErrorTest : public InTemporaryDirectory<> {
protected:
    FailingFileSystem mFailing;
};

TEST_F(FileSystemDeletionErrorTest, AnUndeletableFileKeepsItsDirectoriesWithoutALineForThem) {
    stdfs::create_directories(native("tree/sub"));
    writeFile(native("tree/sub/undeletable"), "");
    writeFile(native("tree/sub/other"), "");
    StringBuilder errors("earlier failure");
    EXPECT_FALSE(mFailing.deleteDirectoryRecursively(path("tree"), errors));
    EXPECT_EQ(String(errors).getStdString(), "earlier failure\nCould not delete file " +
                                                     text("tree/sub/undeletable") + ": injected failure");
    EXPECT_TRUE(stdfs::exists(native("tree/sub/undeletable")));
    EXPECT_FALSE(stdfs::exists(native("tree/sub/other")));
}

TEST_F(FileSystemDeletionErrorTest, EveryFailureIsReportedOnALineOfItsOwn) {
    stdfs::create_directories(native("tree/stuck"));
    stdfs::create_directories(native("tree/unlistable"));
    stdfs::create_directories(native("tree/fine"));
    writeFile(native("tree/undeletable"), "");
    writeFile(native("tree/stuck/x"), "");
    writeFile(native("tree/unlistable/y"), "");
    writeFile(native("tree/fine/z"), "");
    const std::string message = ioErrorOf([&] { mFailing.deleteDirectoryRecursively(path("tree")); });
    EXPECT_EQ(linesOf(message),
              (std::set<std::string>{
                      "Could not delete file " + text("tree/undeletable") + ": injected failure",
                      "Could not delete directory " + text("tree/stuck") + ": injected failure",
                      "Could not list contentns of " + text("tree/unlistable") + ": injected failure",
              }));
    EXPECT_FALSE(stdfs::exists(native("tree/fine")));
    EXPECT_FALSE(stdfs::exists(native("tree/stuck/x")));
    EXPECT_TRUE(stdfs::exists(native("tree/unlistable/y")));
}

TEST_F(FileSystemDeletionErrorTest, TheDirectoryItselfIsRemovedLast) {
    stdfs::create_directories(native("stuck"));
    writeFile(native("stuck/x"), "");
    EXPECT_EQ(ioErrorOf([&] { mFailing.deleteDirectoryRecursively(path("stuck")); }),
              "Could not delete directory " + text("stuck") + ": injected failure");
    EXPECT_TRUE(stdfs::is_empty(native("stuck")));
}

// The check saw a directory; the descent finds a link to one outside the
// tree in its place and must not follow it.
TEST_F(FileSystemDeletionErrorTest, ADirectorySwappedForALinkAfterItsCheckIsNotEntered) {
    stdfs::create_directories(native("tree/swapped"));
    stdfs::create_directory(native("outside"));
    writeFile(native("outside/kept"), "kept");
    mFailing.afterCheck = [&](const std::string& name) {
        if (name == "swapped") {
            stdfs::remove(native("tree/swapped"));
            stdfs::create_directory_symlink(native("outside"), native("tree/swapped"));
        }
    };
    EXPECT_EQ(ioErrorOf([&] { mFailing.deleteDirectoryRecursively(path("tree")); }),
              "Could not list contentns of " + text("tree/swapped") +
                      ": listFiles failed, opendir returned nullptr");
    EXPECT_EQ(readFile(native("outside/kept")), "kept");
}

class FileSystemCopyTest : public InTemporaryDirectory<> {};

TEST_F(FileSystemCopyTest, CopiesIntoADirectoryItCreates) {
    std::string contents;
    for (int i = 0; i < 3000; ++i) {
        contents += static_cast<char>(i % 251);
    }
    writeFile(native("from"), contents);
    fs->copyFile(path("from"), path("new/dir/to"));
    EXPECT_EQ(readFile(native("new/dir/to")), contents);
}

TEST_F(FileSystemCopyTest, ReplacesAnExistingFile) {
    writeFile(native("from"), "short");
    writeFile(native("to"), "a longer old text");
    fs->copyFile(path("from"), path("to"));
    EXPECT_EQ(readFile(native("to")), "short");
}

struct SelfCopyCase {
    const char* name;
    const char* target;
    std::function<void(const std::string& file, const std::string& target)> makeTarget;
};

class FileSystemSelfCopyTest : public InTemporaryDirectory<::testing::TestWithParam<SelfCopyCase>> {};

TEST_P(FileSystemSelfCopyTest, IsRefusedAndLeavesTheFile) {
    writeFile(native("file"), "contents");
    GetParam().makeTarget(native("file"), native(GetParam().target));
    EXPECT_EQ(ioErrorOf([&] { fs->copyFile(path("file"), path(GetParam().target)); }),
              "Cannot copy file " + native("file") + " onto itself: " + native(GetParam().target) +
                      " is the same file");
    EXPECT_EQ(readFile(native("file")), "contents");
}

INSTANTIATE_TEST_SUITE_P(
        Names, FileSystemSelfCopyTest,
        ::testing::Values(SelfCopyCase{"samePath", "file", [](const std::string&, const std::string&) {}},
                          SelfCopyCase{"hardLink", "link",
                                       [](const std::string& file, const std::string& target) {
                                           stdfs::create_hard_link(file, target);
                                       }},
                          SelfCopyCase{"symbolicLink", "link",
                                       [](const std::string& file, const std::string& target) {
                                           stdfs::create_symlink(file, target);
                                       }}),
        caseName);

const Char E_ACUTE = 0xE9;

struct TextFileCase {
    const char* name;
    const TextEncoding* encoding;
    std::string expected;
};

class FileSystemWriteTextTest : public InTemporaryDirectory<::testing::TestWithParam<TextFileCase>> {};

TEST_P(FileSystemWriteTextTest, WritesJustTheEncodedText) {
    stdfs::create_directory(native("dir"));
    writeFile(native("dir/text"), "an older and longer text");
    const String text = String(StringBuilder().append(E_ACUTE).append("\n"));
    fs->writeTextFile(path("dir/text"), text, GetParam().encoding);
    fs->writeTextFile(path("new/text"), text, GetParam().encoding);
    EXPECT_EQ(readFile(native("dir/text")), GetParam().expected);
    EXPECT_EQ(readFile(native("new/text")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, FileSystemWriteTextTest,
                         ::testing::Values(TextFileCase{"utf8ByDefault", nullptr, "\xC3\xA9\n"},
                                           TextFileCase{"utf16BigEndian", &gUTF16BE,
                                                        std::string("\0\xE9\0\n", 4)}),
                         caseName);

class FileSystemStreamTest : public InTemporaryDirectory<> {};

TEST_F(FileSystemStreamTest, OutputStreamsAreBuffered) {
    SmartPtr<OutputStream> out = fs->createOutputStream(path("f"), nullptr);
    EXPECT_NE(dynamic_cast<BufferedOutputStream*>(out.get()), nullptr);
}

TEST_F(FileSystemStreamTest, InputStreamsDecodeUtf8ByDefault) {
    writeFile(native("f"), "\xC3\xA9\nrest");
    SmartPtr<InputStream> in = fs->createInputStream(path("f"), nullptr);
    EXPECT_EQ(in->readLine(), String(&E_ACUTE, 1));
}

// A NUL would end the native path early, so that the call would reach
// another file: here the one named by the text before the NUL.
class FileSystemNulPathTest : public InTemporaryDirectory<> {};

TEST_F(FileSystemNulPathTest, IsRefused) {
    const FilePath withNul(StringBuilder().append(text("cut").c_str()).append(Char(0)).append("rest"));
    EXPECT_FALSE(fs->exists(withNul));
    EXPECT_EQ(ioErrorOf([&] { fs->createDirectory(withNul); }),
              "File path contains a NUL character: \"" + native("cut") + "\\0rest\"");
    EXPECT_EQ(ioErrorOf([&] { fs->writeTextFile(withNul, "x", nullptr); }),
              "File path contains a NUL character: \"" + native("cut") + "\\0rest\"");
    EXPECT_FALSE(stdfs::exists(native("cut")));
}

TEST(GlobalFileSystem, ReleasingAReferenceKeepsIt) {
    const uint32_t count = fs->getRefCount();
    SmartPtr<FileSystem> reference = &*fs;
    reference.release();
    EXPECT_EQ(fs->getRefCount(), count);
    EXPECT_GE(count, 1u);
}

// Threads may still use the file system while the process exits. A
// destroyed one would carry the deleted mark in its count. Only the count is
// read after the destructors ran, as they take the text encodings with them.
TEST(GlobalFileSystemDeathTest, OutlivesTheExitTimeDestructors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                __cxa_finalize(nullptr);
                _exit(fs->getRefCount() == 1 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
}

}  // namespace
