// MIME types and type identifiers, and drop actions, in both directions.

#include <gtest/gtest.h>
#include <standin/CoreServicesControl.h>

#include <string>

#include "DragOperations.h"
#include "HXPasteboard.h"

namespace {

struct Conversion {
    const char* from;
    const char* to;  // null: none
};

std::string textOf(ns::NSString* string) {
    return string == nullptr ? "<nil>" : string->UTF8String();
}

class MimeToUtiTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(MimeToUtiTest, Converts) {
    ns::NSAutoreleasePool pool;
    EXPECT_EQ(textOf(HXPasteboard::mimeTypeToUTI(ns::NSString::stringWithUTF8String(GetParam().from))),
              GetParam().to == nullptr ? "<nil>" : GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Types, MimeToUtiTest,
                         ::testing::Values(Conversion{"image/png", "public.png"},
                                           Conversion{"text/plain", "public.plain-text"},
                                           Conversion{"text/uri", "public.file-url"},
                                           Conversion{"application/itunes",
                                                      "CorePasteboardFlavorType 0x6974756E"},
                                           Conversion{"application/x-unknown", nullptr}));

class UtiToMimeTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(UtiToMimeTest, Converts) {
    ns::NSAutoreleasePool pool;
    EXPECT_EQ(textOf(HXPasteboard::utiToMimeType(ns::NSString::stringWithUTF8String(GetParam().from))),
              GetParam().to == nullptr ? "<nil>" : GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Types, UtiToMimeTest,
                         ::testing::Values(Conversion{"com.adobe.pdf", "application/pdf"},
                                           Conversion{"public.file-url", "text/uri"},
                                           Conversion{"public.utf16-plain-text", "text/plain"},
                                           Conversion{"com.example.plain-text", "text/plain"},
                                           Conversion{"dyn.CorePasteboardFlavorType 0x6974756E",
                                                      "application/itunes"},
                                           Conversion{"com.example.unknown", nullptr}));

// A system whose type table lacks plain text: the fallbacks know it both ways.
class PlainTextFallbackTest : public ::testing::Test {
protected:
    void SetUp() override { standin::coreservices::forgetUniformType("public.plain-text"); }
    void TearDown() override { standin::coreservices::knowEveryUniformType(); }

    ns::NSAutoreleasePool mPool;
};

TEST_F(PlainTextFallbackTest, ConvertsWithoutTheSystemsTable) {
    EXPECT_EQ(textOf(HXPasteboard::mimeTypeToUTI(NSSTR("text/plain"))), "public.plain-text");
    EXPECT_EQ(textOf(HXPasteboard::utiToMimeType(NSSTR("public.plain-text"))), "text/plain");
    EXPECT_EQ(textOf(HXPasteboard::mimeTypeToUTI(NSSTR("image/png"))), "public.png")
            << "the others are known";
}

TEST(DragOperationsTest, MapJavaActionsToOperationsAndBack) {
    const std::pair<int, NSUInteger> javaToNative[] = {
            {1, ~NSUInteger{0}}, {2, 1}, {3, 16}, {4, 2}, {0, 0}, {5, 0}, {7, 0}, {-1, 0}};
    for (auto [action, operation] : javaToNative) {
        EXPECT_EQ(DragOperations::javaToNativeDragOperation(action), operation) << action;
    }
    const std::pair<NSUInteger, int> nativeToJava[] = {{0, 0}, {1, 2}, {2, 4}, {16, 3}, {8, 1}, {17, 1}};
    for (auto [operation, action] : nativeToJava) {
        EXPECT_EQ(DragOperations::nativeToJavaDragOperation(operation), action) << operation;
    }
}

}  // namespace
