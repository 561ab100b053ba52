// The names a save panel goes on with when it must not ask before replacing a
// file, and the chosen URL repaired from them.

#include <gtest/gtest.h>

#include <string>

#include "OverwriteWorkaround.h"

namespace {

struct NameCase {
    const char* typed;
    bool shouldConfirmFileOverwrite;
    const char* used;
};

class WorkaroundNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(WorkaroundNameTest, GetsTheExtensionOnlyWithoutConfirmation) {
    ns::NSAutoreleasePool pool;
    ns::NSString* typed = ns::NSString::stringWithUTF8String(GetParam().typed);

    EXPECT_STREQ(
            OverwriteWorkaround::filenameToUse(typed, GetParam().shouldConfirmFileOverwrite)->UTF8String(),
            GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Names, WorkaroundNameTest,
                         ::testing::Values(NameCase{"take.wav", true, "take.wav"},
                                           NameCase{"take.wav", false, "take.wav.hxspworkaround"},
                                           NameCase{"take", false, "take.hxspworkaround"},
                                           NameCase{"take.hxspworkaround", true, "take.hxspworkaround"},
                                           NameCase{"take.hxspworkaround", false,
                                                    "take.hxspworkaround.hxspworkaround"}));

struct RepairCase {
    const char* chosen;
    bool shouldConfirmFileOverwrite;
    const char* repaired;
};

class WorkaroundRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(WorkaroundRepairTest, RemovesOnlyTheOneAppendedExtension) {
    ns::NSAutoreleasePool pool;
    ns::NSURL* chosen = ns::NSURL::URLWithString(ns::NSString::stringWithUTF8String(GetParam().chosen));

    EXPECT_STREQ(OverwriteWorkaround::repairedUrl(chosen, GetParam().shouldConfirmFileOverwrite)
                         ->absoluteString()
                         ->UTF8String(),
                 GetParam().repaired);
}

INSTANTIATE_TEST_SUITE_P(
        Urls, WorkaroundRepairTest,
        ::testing::Values(RepairCase{"file:///d/take.wav.hxspworkaround", false, "file:///d/take.wav"},
                          RepairCase{"file:///d/My%20Take.hxspworkaround", false, "file:///d/My%20Take"},
                          RepairCase{"file:///d/take.hxspworkaround.hxspworkaround", false,
                                     "file:///d/take.hxspworkaround"},
                          RepairCase{"file:///d/take.hxspworkaround", true, "file:///d/take.hxspworkaround"},
                          RepairCase{"file:///d/take.wav", false, "file:///d/take.wav"},
                          RepairCase{"file:///d/take", false, "file:///d/take"},
                          RepairCase{"file:///d.hxspworkaround/take", false,
                                     "file:///d.hxspworkaround/take"}));

}  // namespace
