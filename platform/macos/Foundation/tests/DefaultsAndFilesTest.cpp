// The Foundation stand-in's user defaults and file manager.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <fstream>
#include <string>

#include "LeakCheck.h"
#include "env/TemporaryDirectory.h"

namespace {

using foundation_test::LeakCheckedTest;

class UserDefaultsTest : public LeakCheckedTest {
protected:
    void TearDown() override {
        standin::foundation::resetUserDefaults();
        LeakCheckedTest::TearDown();
    }

    ns::NSUserDefaults* const mDefaults = ns::NSUserDefaults::standardUserDefaults();
};

TEST_F(UserDefaultsTest, NumbersAreReadBack) {
    mDefaults->setBoolForKey(true, NSSTR("ApplePersistenceIgnoreState"));
    mDefaults->setObjectForKey(ns::NSNumber::numberWithDouble(0.5),
                               NSSTR("com.apple.mouse.doubleClickThreshold"));

    EXPECT_TRUE(mDefaults->boolForKey(ns::NSString::stringWithUTF8String("ApplePersistenceIgnoreState")));
    EXPECT_EQ(mDefaults->floatForKey(NSSTR("com.apple.mouse.doubleClickThreshold")), 0.5f);
}

TEST_F(UserDefaultsTest, MissingValuesAndOtherObjectsReadAsZero) {
    mDefaults->setObjectForKey(NSSTR("fast"), NSSTR("com.apple.mouse.doubleClickThreshold"));

    EXPECT_EQ(mDefaults->floatForKey(NSSTR("com.apple.mouse.doubleClickThreshold")), 0.0f);
    EXPECT_FALSE(mDefaults->boolForKey(NSSTR("missing")));
    EXPECT_EQ(mDefaults->objectForKey(NSSTR("missing")), nullptr);
}

TEST_F(UserDefaultsTest, NilOrRemovalForgetsTheValue) {
    mDefaults->setBoolForKey(true, NSSTR("a"));
    mDefaults->setBoolForKey(true, NSSTR("b"));
    mDefaults->setObjectForKey(nullptr, NSSTR("a"));
    mDefaults->removeObjectForKey(NSSTR("b"));

    EXPECT_EQ(mDefaults->dictionaryRepresentation()->count(), 0u);
}

TEST_F(UserDefaultsTest, ResetForgetsEveryValue) {
    mDefaults->setBoolForKey(true, NSSTR("a"));
    standin::foundation::resetUserDefaults();

    EXPECT_EQ(mDefaults->objectForKey(NSSTR("a")), nullptr);
}

class FileManagerTest : public LeakCheckedTest {
protected:
    ns::NSString* pathOf(const std::string& name) {
        return ns::NSString::stringWithUTF8String((mDirectory.path() + "/" + name).c_str());
    }

    harlix::testing::TemporaryDirectory mDirectory;
    ns::NSFileManager* const mFiles = ns::NSFileManager::defaultManager();
};

TEST_F(FileManagerTest, TellsWhatExistsAndWhetherItIsADirectory) {
    std::ofstream(mDirectory.path() + "/song.wav") << "RIFF";
    bool isDirectory = true;

    EXPECT_TRUE(mFiles->fileExistsAtPath(pathOf("song.wav"), &isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(mFiles->fileExistsAtPath(ns::NSString::stringWithUTF8String(mDirectory.path().c_str()),
                                         &isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_FALSE(mFiles->fileExistsAtPath(pathOf("missing")));
    EXPECT_FALSE(mFiles->fileExistsAtPath(nullptr));
}

TEST_F(FileManagerTest, TellsWhatCanBeRead) {
    std::ofstream(mDirectory.path() + "/song.wav") << "RIFF";

    EXPECT_TRUE(mFiles->isReadableFileAtPath(pathOf("song.wav")));
    EXPECT_FALSE(mFiles->isReadableFileAtPath(pathOf("missing")));
}

}  // namespace
