// The AppKit stand-in's open and save panels and the user who answers them.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitPanels.h>
#include <standin/FoundationControl.h>

#include <fstream>
#include <string>
#include <vector>

#include "env/TemporaryDirectory.h"

namespace {

using ns::NSModalResponse;
using ns::Ref;

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { standin::foundation::runMainLoopUntilIdle(); }

    std::string make(const std::string& name) {
        const std::string path = mFolder.path() + "/" + name;
        std::ofstream(path) << "take";
        return path;
    }

    // Begins the panel with a handler that records how it ended.
    void begin(ns::NSSavePanel* panel) {
        panel->beginWithCompletionHandler(
                [this](NSModalResponse response) { mResponses.push_back(response); });
    }

    harlix::testing::TemporaryDirectory mFolder;
    std::vector<NSModalResponse> mResponses;
};

TEST_F(PanelTest, AnOpenPanelTakesOnlyTheChoicesItOffers) {
    ns::NSAutoreleasePool pool;
    const std::string first = make("first.wav");
    const std::string second = make("second.wav");
    ns::NSOpenPanel* panel = ns::NSOpenPanel::openPanel();
    begin(panel);

    EXPECT_FALSE(standin::appkit::chooseItems({}));
    EXPECT_FALSE(standin::appkit::chooseItems({first, second}));
    EXPECT_FALSE(standin::appkit::chooseItems({mFolder.path()}));
    EXPECT_FALSE(standin::appkit::chooseItems({mFolder.path() + "/missing.wav"}));
    EXPECT_TRUE(mResponses.empty());
    ASSERT_EQ(standin::appkit::runningPanels(), std::vector<ns::NSSavePanel*>{panel});

    panel->setAllowsMultipleSelection(true);
    panel->setCanChooseDirectories(true);
    ASSERT_TRUE(standin::appkit::chooseItems({second, mFolder.path(), first}));

    EXPECT_EQ(mResponses, std::vector<NSModalResponse>{ns::NSModalResponseOK});
    ASSERT_EQ(panel->URLs()->count(), 3u);
    EXPECT_EQ(static_cast<ns::NSURL*>(panel->URLs()->objectAtIndex(0))->path()->UTF8String(), second);
    EXPECT_EQ(static_cast<ns::NSURL*>(panel->URLs()->objectAtIndex(1))->path()->UTF8String(), mFolder.path());
    EXPECT_EQ(static_cast<ns::NSURL*>(panel->URLs()->objectAtIndex(2))->path()->UTF8String(), first);
    EXPECT_TRUE(standin::appkit::runningPanels().empty());
    EXPECT_FALSE(panel->isVisible());
}

// Answers the typed name with ".kept" appended, or nil for "refused".
struct RenamingDelegate : ns::NSOpenSavePanelDelegate {
    ns::NSString* panelUserEnteredFilename(ns::NSSavePanel*, ns::NSString* filename, bool okFlag) override {
        confirmed.push_back(okFlag);
        if (filename->isEqualToString(NSSTR("refused"))) {
            return nullptr;
        }
        return filename->stringByAppendingPathExtension(NSSTR("kept"));
    }
    std::vector<bool> confirmed;
};

TEST_F(PanelTest, ASavePanelAsksBeforeReplacingTheFileOfTheNameItsDelegateAnswers) {
    ns::NSAutoreleasePool pool;
    make("take.kept");
    RenamingDelegate delegate;
    ns::NSSavePanel* panel = ns::NSSavePanel::savePanel();
    panel->setDelegate(&delegate);
    panel->setDirectoryURL(
            ns::NSURL::fileURLWithPath(ns::NSString::stringWithUTF8String(mFolder.path().c_str())));
    begin(panel);

    const standin::appkit::SaveAttempt refused = standin::appkit::typeNameAndSave("refused", true);
    EXPECT_FALSE(refused.askedToReplace);
    EXPECT_FALSE(refused.saved);
    const standin::appkit::SaveAttempt kept = standin::appkit::typeNameAndSave("take", false);
    EXPECT_TRUE(kept.askedToReplace);
    EXPECT_FALSE(kept.saved);
    EXPECT_FALSE(standin::appkit::typeNameAndSave("", true).saved);
    EXPECT_TRUE(mResponses.empty());
    EXPECT_EQ(panel->URL(), nullptr);

    const standin::appkit::SaveAttempt saved = standin::appkit::typeNameAndSave("new", false);
    EXPECT_FALSE(saved.askedToReplace);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(mResponses, std::vector<NSModalResponse>{ns::NSModalResponseOK});
    EXPECT_EQ(panel->URL()->path()->UTF8String(), mFolder.path() + "/new.kept");
    EXPECT_STREQ(panel->nameFieldStringValue()->UTF8String(), "new");
    EXPECT_EQ(delegate.confirmed, (std::vector<bool>{true, true, true}));
}

TEST_F(PanelTest, CancelEndsThePanelOnceAndTheHandlerLetsItGo) {
    const std::size_t objectsBefore = standin::foundation::liveObjectCount();
    {
        ns::NSAutoreleasePool pool;
        ns::NSSavePanel* panel = ns::NSSavePanel::savePanel();
        // The handler holds the panel, as a completion block does.
        panel->beginWithCompletionHandler(
                [this, held = Ref<ns::NSSavePanel>::retain(panel)](NSModalResponse response) {
                    mResponses.push_back(response);
                });
        EXPECT_TRUE(panel->isVisible());

        EXPECT_TRUE(standin::appkit::cancelPanel());
        EXPECT_FALSE(standin::appkit::cancelPanel());
        EXPECT_FALSE(standin::appkit::typeNameAndSave("late", true).saved);
    }

    EXPECT_EQ(mResponses, std::vector<NSModalResponse>{ns::NSModalResponseCancel});
    EXPECT_EQ(standin::foundation::liveObjectCount(), objectsBefore);
}

TEST_F(PanelTest, AnInjectedFailureRaisesFromTheNextBeginOnly) {
    ns::NSAutoreleasePool pool;
    ns::NSSavePanel* panel = ns::NSSavePanel::savePanel();
    standin::appkit::failNextPanelBegin();

    EXPECT_THROW(begin(panel), ns::Exception);
    EXPECT_TRUE(standin::appkit::runningPanels().empty());

    begin(panel);
    EXPECT_THROW(begin(panel), ns::Exception);
    EXPECT_TRUE(standin::appkit::cancelPanel());
    EXPECT_EQ(mResponses, std::vector<NSModalResponse>{ns::NSModalResponseCancel});
}

}  // namespace
