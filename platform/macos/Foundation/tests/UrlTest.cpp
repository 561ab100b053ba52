// The Foundation stand-in's URLs: file URLs of paths, and paths of URL text.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "LeakCheck.h"

namespace {

using foundation_test::LeakCheckedTest;

class UrlTest : public LeakCheckedTest {};

ns::NSString* text(const char* utf8) {
    return ns::NSString::stringWithUTF8String(utf8);
}

TEST_F(UrlTest, FileUrlOfAPathEncodesWhatAPathCannotHold) {
    ns::NSURL* url = ns::NSURL::fileURLWithPath(text("/tmp/a b/\xC3\xA9%.txt"));

    EXPECT_STREQ(url->absoluteString()->UTF8String(), "file:///tmp/a%20b/%C3%A9%25.txt");
    EXPECT_TRUE(url->isFileURL());
    EXPECT_STREQ(url->path()->UTF8String(), "/tmp/a b/\xC3\xA9%.txt");
}

TEST_F(UrlTest, FileUrlOfARelativePathStartsAtTheCurrentDirectory) {
    char directory[4096];
    ASSERT_NE(getcwd(directory, sizeof directory), nullptr);

    EXPECT_EQ(std::string(ns::NSURL::fileURLWithPath(text("song.wav"))->path()->UTF8String()),
              std::string(directory) + "/song.wav");
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* scheme;  // null: none
    bool isFile;
    const char* path;
};

class UrlParseTest : public LeakCheckedTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(UrlParseTest, TakesTheUrlApart) {
    ns::NSURL* url = ns::NSURL::URLWithString(text(GetParam().text));
    ASSERT_NE(url, nullptr);

    EXPECT_STREQ(url->absoluteString()->UTF8String(), GetParam().text);
    if (GetParam().scheme == nullptr) {
        EXPECT_EQ(url->scheme(), nullptr);
    } else {
        EXPECT_STREQ(url->scheme()->UTF8String(), GetParam().scheme);
    }
    EXPECT_EQ(url->isFileURL(), GetParam().isFile);
    EXPECT_STREQ(url->path()->UTF8String(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, UrlParseTest,
        ::testing::Values(
                ParseCase{"FileUrl", "file:///Users/me/My%20Song.wav", "file", true, "/Users/me/My Song.wav"},
                ParseCase{"FileUrlWithHost", "file://localhost/tmp/x", "file", true, "/tmp/x"},
                ParseCase{"SchemeInCapitals", "FILE:///tmp/x", "file", true, "/tmp/x"},
                ParseCase{"TrailingSlashDropped", "file:///tmp/folder/", "file", true, "/tmp/folder"},
                ParseCase{"Root", "file:///", "file", true, "/"},
                ParseCase{"QueryAndFragmentAreNotPath", "https://harlix.example/a/b?c=d#e", "https", false,
                          "/a/b"},
                ParseCase{"Relative", "folder/file%2Ewav", nullptr, false, "folder/file.wav"}),
        [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
    const char* name;
    const char* text;
    const char* extension;
    const char* withoutExtension;
};

class UrlExtensionTest : public LeakCheckedTest, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(UrlExtensionTest, IsReadAndDeletedInThePathAlone) {
    ns::NSURL* url = ns::NSURL::URLWithString(text(GetParam().text));
    ASSERT_NE(url, nullptr);

    EXPECT_STREQ(url->pathExtension()->UTF8String(), GetParam().extension);
    EXPECT_STREQ(url->URLByDeletingPathExtension()->absoluteString()->UTF8String(),
                 GetParam().withoutExtension);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, UrlExtensionTest,
        ::testing::Values(
                ExtensionCase{"LastOfTwo", "file:///d/take.wav.hxs", "hxs", "file:///d/take.wav"},
                ExtensionCase{"EncodedName", "file:///d/My%20Take.w%61v", "wav", "file:///d/My%20Take"},
                ExtensionCase{"FolderKeepsItsSlash", "file:///d/folder.x/", "x", "file:///d/folder/"},
                ExtensionCase{"QueryIsNotPath", "https://h.example/a.txt?q=1.2", "txt",
                              "https://h.example/a?q=1.2"},
                ExtensionCase{"DotInAFolderOnly", "file:///d.x/take", "", "file:///d.x/take"},
                ExtensionCase{"HiddenName", "file:///d/.profile", "", "file:///d/.profile"}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlTest, TextThatNoUrlCanHoldGivesNil) {
    EXPECT_EQ(ns::NSURL::URLWithString(text("file:///a b")), nullptr);
    EXPECT_EQ(ns::NSURL::URLWithString(text("file:///a%2")), nullptr);
    EXPECT_EQ(ns::NSURL::URLWithString(text("file:///a%zz")), nullptr);
    EXPECT_EQ(ns::NSURL::URLWithString(text("file:///\xC3\xA9")), nullptr);
    EXPECT_EQ(ns::NSURL::URLWithString(nullptr), nullptr);
}

TEST_F(UrlTest, PathThatDecodesToNoUtf8IsNil) {
    ns::NSURL* url = ns::NSURL::URLWithString(text("file:///%C3"));
    ASSERT_NE(url, nullptr);

    EXPECT_EQ(url->path(), nullptr);
}

TEST_F(UrlTest, EqualTextMakesEqualUrls) {
    EXPECT_TRUE(ns::NSURL::URLWithString(text("file:///tmp/x"))
                        ->isEqual(ns::NSURL::fileURLWithPath(text("/tmp/x"))));
}

}  // namespace
