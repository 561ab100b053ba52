#include "base/core/Exceptions.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "base/core/tests/CodePoints.h"

namespace base::core {
namespace {

TEST(ExceptionsTest, EndOfStreamIsCaughtAsIOExceptionAndAsException) {
    EXPECT_EQ(codePoints(EOSException().getMessage()), U"End of stream");
    EXPECT_THROW(throw EOSException(), IOException);
    EXPECT_THROW(throw EOSException(), Exception);
    EXPECT_THROW(throw TextDecodingException("Invalid UTF8 encoding"), IOException);
    EXPECT_THROW(throw TextEncodingException("x"), IOException);
}

TEST(ExceptionsTest, NumberFormatExceptionKeepsTheTextAndItsCloneToo) {
    const NumberFormatException original("x1");
    EXPECT_EQ(codePoints(original.getMessage()), U"Invalid number: x1");
    EXPECT_EQ(codePoints(original.getText()), U"x1");

    UniquePtr<Exception> clone(original.clone());
    const auto* copy = dynamic_cast<const NumberFormatException*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMessage().buffer(), original.getMessage().buffer());
    EXPECT_EQ(copy->getText().buffer(), original.getText().buffer());
}

struct CloneCase {
    const char* name;
    Exception* (*make)();
    const char32_t* message;
};

class ExceptionCloneTest : public ::testing::TestWithParam<CloneCase> {};

TEST_P(ExceptionCloneTest, KeepsClassAndSharesMessage) {
    UniquePtr<Exception> original(GetParam().make());
    UniquePtr<Exception> clone(original->clone());

    EXPECT_STREQ(typeid(*clone).name(), typeid(*original).name());
    EXPECT_EQ(codePoints(clone->getMessage()), GetParam().message);
    EXPECT_EQ(clone->getMessage().buffer(), original->getMessage().buffer());
    EXPECT_EQ(clone->getRefCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
        EveryConcreteClass, ExceptionCloneTest,
        ::testing::Values(
                CloneCase{"IO", []() -> Exception* { return new IOException("Error writing data"); },
                          U"Error writing data"},
                CloneCase{"EndOfStream", []() -> Exception* { return new EOSException(); }, U"End of stream"},
                CloneCase{"TextDecoding",
                          []() -> Exception* { return new TextDecodingException("Invalid ASCII byte: E9"); },
                          U"Invalid ASCII byte: E9"},
                CloneCase{"TextEncoding",
                          []() -> Exception* { return new TextEncodingException("Character '\xC3\xA9'"); },
                          U"Character '\u00E9'"},
                CloneCase{"NumberFormat", []() -> Exception* { return new NumberFormatException("1 2"); },
                          U"Invalid number: 1 2"},
                CloneCase{"Process", []() -> Exception* { return new ProcessException("fork"); }, U"fork"},
                CloneCase{"Runtime", []() -> Exception* { return new RuntimeException(""); }, U""}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace base::core
