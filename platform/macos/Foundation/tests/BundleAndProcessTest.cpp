// The Foundation stand-in's bundles, process information, the user's folders,
// the file manager's folder calls and NSLog.

#include <Foundation/Foundation.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LeakCheck.h"
#include "env/ScopedEnv.h"
#include "env/TemporaryDirectory.h"

namespace {

using foundation_test::LeakCheckedTest;
using harlix::testing::ScopedEnv;
using ::testing::MatchesRegex;

ns::NSString* string(const std::string& text) {
    return ns::NSString::stringWithUTF8String(text.c_str());
}

std::string text(ns::NSObject* object) {
    auto* string = dynamic_cast<ns::NSString*>(object);
    return string != nullptr ? string->UTF8String() : "<not a string>";
}

// The stand-in's singletons live as long as the process: each fixture makes
// those its tests use before the leak check counts the objects alive.
class BundleTest : public LeakCheckedTest {
protected:
    BundleTest() { ns::NSBundle::mainBundle(); }

    ns::NSBundle* applicationWithInfo(const std::string& plist) {
        std::filesystem::create_directories(mDirectory.path() + "/A.app/Contents");
        std::ofstream(mDirectory.path() + "/A.app/Contents/Info.plist") << plist;
        return ns::NSBundle::bundleWithPath(string(mDirectory.path() + "/A.app"));
    }

    harlix::testing::TemporaryDirectory mDirectory;
};

TEST_F(BundleTest, ReadsItsInformation) {
    ns::NSBundle* bundle = applicationWithInfo(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- who it is -->
	<key>CFBundleIdentifier</key>
	<string>com.harlix.test</string>
	<key>WorkingDirectory</key>
	<string>$APP_ROOT/a &amp; b &lt;&#x1F3B5;&gt;</string>
	<key>Types</key>
	<array><dict><key>Nested</key><string>inside</string></dict></array>
	<key>Empty</key>
	<string/>
	<key>LSUIElement</key>
	<true/>
	<key>Version</key>
	<integer>-42</integer>
</dict>
</plist>
)");

    EXPECT_EQ(text(bundle->bundleIdentifier()), "com.harlix.test");
    EXPECT_EQ(text(bundle->objectForInfoDictionaryKey(NSSTR("WorkingDirectory"))),
              "$APP_ROOT/a & b <\xF0\x9F\x8E\xB5>");
    EXPECT_EQ(text(bundle->objectForInfoDictionaryKey(NSSTR("Empty"))), "");
    auto* types = dynamic_cast<ns::NSArray*>(bundle->objectForInfoDictionaryKey(NSSTR("Types")));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 1u);
    auto* type = dynamic_cast<ns::NSDictionary*>(types->objectAtIndex(0));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(text(type->objectForKey(NSSTR("Nested"))), "inside");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(NSSTR("Nested")), nullptr);
    auto* element = dynamic_cast<ns::NSNumber*>(bundle->objectForInfoDictionaryKey(NSSTR("LSUIElement")));
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->boolValue());
    auto* version = dynamic_cast<ns::NSNumber*>(bundle->objectForInfoDictionaryKey(NSSTR("Version")));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->integerValue(), -42);
    EXPECT_EQ(text(bundle->bundlePath()), mDirectory.path() + "/A.app");
    EXPECT_EQ(text(bundle->builtInPlugInsPath()), mDirectory.path() + "/A.app/Contents/PlugIns");
}

TEST_F(BundleTest, InformationThatCannotBeReadIsEmpty) {
    for (const char* plist :
         {"", "<plist><dict><key>CFBundleIdentifier</key><string>cut",
          "<plist><dict><key>CFBundleIdentifier</key><string>a &bogus; b</string></dict></plist>",
          "<plist><dict><key>CFBundleIdentifier</key><string>cut after the dictionary</string></dict>",
          "<plist><array/></plist>"}) {
        ns::NSBundle* bundle = applicationWithInfo(plist);
        EXPECT_EQ(bundle->bundleIdentifier(), nullptr) << plist;
        EXPECT_EQ(bundle->objectForInfoDictionaryKey(NSSTR("CFBundleIdentifier")), nullptr) << plist;
    }
}

// The value is there, but the bundle has no identifier.
TEST_F(BundleTest, AnIdentifierThatIsNotAStringIsNone) {
    ns::NSBundle* bundle = applicationWithInfo(
            "<plist><dict><key>CFBundleIdentifier</key><array><string>com.harlix.test</string></array>"
            "</dict></plist>");

    EXPECT_EQ(bundle->bundleIdentifier(), nullptr);
    EXPECT_NE(dynamic_cast<ns::NSArray*>(bundle->objectForInfoDictionaryKey(NSSTR("CFBundleIdentifier"))),
              nullptr);
}

TEST_F(BundleTest, WithoutTranslationsTheValueOrElseTheKeyIsTheText) {
    ns::NSBundle* bundle = ns::NSBundle::mainBundle();

    EXPECT_EQ(text(bundle->localizedStringForKey(NSSTR("Key text"), NSSTR(""), nullptr)), "Key text");
    EXPECT_EQ(text(bundle->localizedStringForKey(NSSTR("Key text"), nullptr, nullptr)), "Key text");
    EXPECT_EQ(text(bundle->localizedStringForKey(NSSTR("Key text"), NSSTR("Value"), nullptr)), "Value");
}

TEST_F(BundleTest, TheMainBundleOfAnExecutableOutsideABundleIsItsFolder) {
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    ns::NSBundle* bundle = ns::NSBundle::mainBundle();

    EXPECT_EQ(text(bundle->bundlePath()), executable.parent_path().string());
    EXPECT_EQ(bundle->bundleIdentifier(), nullptr);
}

class ProcessInfoTest : public LeakCheckedTest {
protected:
    ProcessInfoTest() { ns::NSProcessInfo::processInfo(); }

    void TearDown() override {
        standin::foundation::setOperatingSystemVersion({14, 0, 0});
        LeakCheckedTest::TearDown();
    }
};

TEST_F(ProcessInfoTest, ArgumentsAreTheCommandLine) {
    ns::NSArray* arguments = ns::NSProcessInfo::processInfo()->arguments();

    ASSERT_EQ(arguments->count(), static_cast<NSUInteger>(::testing::internal::GetArgvs().size()));
    EXPECT_EQ(text(arguments->objectAtIndex(0)), ::testing::internal::GetArgvs()[0]);
}

TEST_F(ProcessInfoTest, ComparesTheVersionItPlays) {
    ns::NSProcessInfo* info = ns::NSProcessInfo::processInfo();
    EXPECT_TRUE(info->isOperatingSystemAtLeastVersion({10, 15, 0}));

    standin::foundation::setOperatingSystemVersion({10, 14, 6});
    EXPECT_FALSE(info->isOperatingSystemAtLeastVersion({10, 15, 0}));
    EXPECT_TRUE(info->isOperatingSystemAtLeastVersion({10, 14, 6}));
    EXPECT_FALSE(info->isOperatingSystemAtLeastVersion({10, 14, 7}));
    EXPECT_TRUE(info->isOperatingSystemAtLeastVersion({9, 99, 99}));
}

class UserFoldersTest : public LeakCheckedTest {
protected:
    UserFoldersTest() { ns::NSFileManager::defaultManager(); }

    harlix::testing::TemporaryDirectory mDirectory;
};

TEST_F(UserFoldersTest, LieUnderTheHomeFolder) {
    ScopedEnv home("HOME", mDirectory.path());
    struct Case {
        NSSearchPathDirectory directory;
        const char* path;
    };
    for (const Case& folder : {Case{NSLibraryDirectory, "/Library"}, Case{NSDocumentDirectory, "/Documents"},
                               Case{NSCachesDirectory, "/Library/Caches"},
                               Case{NSApplicationSupportDirectory, "/Library/Application Support"}}) {
        ns::NSArray* expanded = NSSearchPathForDirectoriesInDomains(folder.directory, NSUserDomainMask, true);
        ASSERT_EQ(expanded->count(), 1u);
        EXPECT_EQ(text(expanded->firstObject()), mDirectory.path() + folder.path);
        EXPECT_EQ(text(NSSearchPathForDirectoriesInDomains(folder.directory, NSUserDomainMask, false)
                               ->firstObject()),
                  std::string("~") + folder.path);
    }
    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, 8, true)->count(), 0u);
    EXPECT_EQ(text(NSHomeDirectory()), mDirectory.path());
}

TEST_F(UserFoldersTest, TheTemporaryFolderEndsWithASlash) {
    {
        ScopedEnv temporary("TMPDIR", "/var/tmp");
        EXPECT_EQ(text(NSTemporaryDirectory()), "/var/tmp/");
    }
    ScopedEnv temporary("TMPDIR", std::nullopt);
    EXPECT_EQ(text(NSTemporaryDirectory()), "/tmp/");
}

TEST_F(UserFoldersTest, FileManagerMakesFoldersWithTheirParents) {
    ScopedEnv home("HOME", mDirectory.path());
    ns::NSFileManager* files = ns::NSFileManager::defaultManager();
    auto* support = static_cast<ns::NSURL*>(
            files->URLsForDirectory(NSApplicationSupportDirectory, NSUserDomainMask)->firstObject());
    ASSERT_NE(support, nullptr);
    ns::NSURL* folder = support->URLByAppendingPathComponent(NSSTR("Harlix/Tavro Panel"));
    EXPECT_EQ(text(folder->absoluteString()),
              "file://" + mDirectory.path() + "/Library/Application%20Support/Harlix/Tavro%20Panel");

    ns::NSError* error = nullptr;
    EXPECT_FALSE(files->createDirectoryAtURL(folder, false, &error));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
    EXPECT_TRUE(files->createDirectoryAtURL(folder, true, nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(mDirectory.path() +
                                              "/Library/Application Support/Harlix/Tavro Panel"));
    EXPECT_TRUE(files->createDirectoryAtURL(folder, true, nullptr));
}

struct FolderFailureCase {
    const char* name;
    const char* folder;  // in the test's folder, which holds the file "plain"
    NSInteger code;
    const char* description;
};

class FolderFailureTest : public UserFoldersTest, public ::testing::WithParamInterface<FolderFailureCase> {};

TEST_P(FolderFailureTest, IsToldWithTheSystemsReason) {
    std::ofstream(mDirectory.path() + "/plain") << "x";
    ns::NSURL* folder = ns::NSURL::fileURLWithPath(string(mDirectory.path() + "/" + GetParam().folder));
    ns::NSError* error = nullptr;

    EXPECT_FALSE(ns::NSFileManager::defaultManager()->createDirectoryAtURL(folder, true, &error));

    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error->code(), GetParam().code);
    EXPECT_EQ(text(error->localizedDescription()), GetParam().description);
    EXPECT_FALSE(ns::NSFileManager::defaultManager()->createDirectoryAtURL(folder, true, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Places, FolderFailureTest,
                         ::testing::Values(FolderFailureCase{"fileInItsPlace", "plain",
                                                             NSFileWriteFileExistsError, "File exists"},
                                           FolderFailureCase{"fileInItsParentsPlace", "plain/folder",
                                                             NSFileWriteUnknownError, "Not a directory"}),
                         [](const auto& info) { return info.param.name; });

TEST(NSLogTest, WritesALineWithTheProcessAndTheFormattedMessage) {
    ns::NSAutoreleasePool pool;
    ::testing::internal::CaptureStderr();
    NSLog(NSSTR("Library path %@, %s, %d%% and %@"), NSSTR("/B/Contents/Frameworks"), "text", 42,
          static_cast<ns::NSString*>(nullptr));
    const std::string line = ::testing::internal::GetCapturedStderr();

    EXPECT_THAT(line, MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} "
                                   "macos-Foundation-test\\[[0-9]+:[0-9]+\\] "
                                   "Library path /B/Contents/Frameworks, text, 42% and \\(null\\)\n"));
}

}  // namespace
