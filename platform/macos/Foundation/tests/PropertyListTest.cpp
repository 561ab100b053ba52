// The Foundation stand-in's reading of XML property lists from files: every
// kind of value, and a file that is not there told apart from one that cannot
// be read as a list.

#include <Foundation/Foundation.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "LeakCheck.h"
#include "env/TemporaryDirectory.h"

namespace {

using foundation_test::LeakCheckedTest;

class PropertyListTest : public LeakCheckedTest {
protected:
    std::string path() const { return mDirectory.path() + "/Info.plist"; }
    void write(const std::string& bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
    ns::NSDictionary* read(ns::NSError** error) const {
        return ns::NSDictionary::dictionaryWithContentsOfURL(
                ns::NSURL::fileURLWithPath(ns::NSString::stringWithUTF8String(path().c_str())), error);
    }

    harlix::testing::TemporaryDirectory mDirectory;
};

std::string text(ns::NSObject* object) {
    auto* string = dynamic_cast<ns::NSString*>(object);
    return string != nullptr ? string->UTF8String() : "<not a string>";
}

TEST_F(PropertyListTest, KeepsEveryKindOfValue) {
    write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>string</key><string>text</string>
	<key>integer</key><integer>-42</integer>
	<key>real</key><real>2.5</real>
	<key>true</key><true/>
	<key>date</key><date>2001-01-02T00:00:01Z</date>
	<key>data</key><data>
	AAEC
	/w==
	</data>
	<key>empty data</key><data/>
	<key>array</key><array><integer>1</integer><array/><string/></array>
	<key>dictionary</key><dict><key>inner</key><false/></dict>
	<key>empty dictionary</key><dict/>
</dict>
</plist>
)");
    ns::NSError* error = nullptr;
    ns::NSDictionary* values = read(&error);

    ASSERT_NE(values, nullptr);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(values->count(), 10u);
    EXPECT_EQ(text(values->objectForKey(NSSTR("string"))), "text");
    EXPECT_EQ(dynamic_cast<ns::NSNumber*>(values->objectForKey(NSSTR("integer")))->integerValue(), -42);
    EXPECT_EQ(dynamic_cast<ns::NSNumber*>(values->objectForKey(NSSTR("real")))->doubleValue(), 2.5);
    EXPECT_TRUE(dynamic_cast<ns::NSNumber*>(values->objectForKey(NSSTR("true")))->boolValue());
    // One day and one second after the reference date.
    EXPECT_EQ(
            dynamic_cast<ns::NSDate*>(values->objectForKey(NSSTR("date")))->timeIntervalSinceReferenceDate(),
            86401.0);
    const unsigned char bytes[] = {0, 1, 2, 0xff};
    EXPECT_TRUE(values->objectForKey(NSSTR("data"))->isEqual(ns::NSData::dataWithBytes(bytes, sizeof bytes)));
    EXPECT_EQ(dynamic_cast<ns::NSData*>(values->objectForKey(NSSTR("empty data")))->length(), 0u);
    EXPECT_TRUE(values->objectForKey(NSSTR("array"))
                        ->isEqual(ns::NSArray::arrayWithObjects(
                                {ns::NSNumber::numberWithInteger(1), ns::NSArray::array(), NSSTR("")})));
    auto* dictionary = dynamic_cast<ns::NSDictionary*>(values->objectForKey(NSSTR("dictionary")));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dynamic_cast<ns::NSNumber*>(dictionary->objectForKey(NSSTR("inner")))->boolValue());
    EXPECT_EQ(dynamic_cast<ns::NSDictionary*>(values->objectForKey(NSSTR("empty dictionary")))->count(), 0u);
}

TEST_F(PropertyListTest, AMissingFileIsToldApart) {
    ns::NSError* error = nullptr;

    EXPECT_EQ(read(&error), nullptr);

    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error->code(), NSFileReadNoSuchFileError);
    EXPECT_EQ(text(error->localizedDescription()), "No such file or directory");
}

TEST_F(PropertyListTest, AFolderInItsPlaceCannotBeRead) {
    std::filesystem::create_directory(path());
    ns::NSError* error = nullptr;

    EXPECT_EQ(read(&error), nullptr);

    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), NSFileReadUnknownError);
    EXPECT_EQ(text(error->localizedDescription()), "Is a directory");
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

class BrokenPropertyListTest : public PropertyListTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPropertyListTest, IsNoDictionaryAndToldAsCorrupt) {
    write(GetParam().bytes);
    ns::NSError* error = nullptr;

    EXPECT_EQ(read(&error), nullptr);

    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
    EXPECT_EQ(error->code(), NSPropertyListReadCorruptError);
    // Without the error argument, only nil.
    EXPECT_EQ(read(nullptr), nullptr);
}

// Bytes drawn from a fixed seed.
std::string randomBytes() {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 512; ++i) {
        state = state * 1103515245 + 12345;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string arraysNested(int depth) {
    std::string levels;
    for (int i = 0; i < depth; ++i) {
        levels = "<array>" + levels + "</array>";
    }
    return "<plist><dict><key>a</key>" + levels + "</dict></plist>";
}

const std::string WHOLE =
        "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.harlix.test"
        "</string><key>Sizes</key><array><integer>1</integer></array></dict></plist>";

INSTANTIATE_TEST_SUITE_P(
        Files, BrokenPropertyListTest,
        ::testing::Values(
                BrokenCase{"empty", ""}, BrokenCase{"cutInAString", WHOLE.substr(0, WHOLE.find("harlix"))},
                BrokenCase{"cutInAnArray", WHOLE.substr(0, WHOLE.find("</array>"))},
                BrokenCase{"cutAfterTheDictionary", WHOLE.substr(0, WHOLE.find("</plist>"))},
                BrokenCase{"randomBytes", randomBytes()},
                BrokenCase{"anArrayAtTheTop", "<plist><array/></plist>"},
                BrokenCase{"unknownKindOfValue", "<plist><dict><key>a</key><bogus/></dict></plist>"},
                BrokenCase{"keyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
                BrokenCase{"integerThatIsNoNumber",
                           "<plist><dict><key>a</key><integer>1x</integer></dict></plist>"},
                BrokenCase{"realThatIsNoNumber", "<plist><dict><key>a</key><real>x</real></dict></plist>"},
                BrokenCase{"dataThatIsNoBase64", "<plist><dict><key>a</key><data>AA*=</data></dict></plist>"},
                BrokenCase{"dateOfAnotherForm",
                           "<plist><dict><key>a</key><date>2001-01-02</date></dict></plist>"},
                BrokenCase{"nestedTooDeep", arraysNested(600)}),
        [](const auto& info) { return info.param.name; });

}  // namespace
