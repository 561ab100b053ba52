// Conversions between Java strings and core strings, with characters outside
// the Basic Multilingual Plane.

#include "windowing-system/graphics/core/JavaStringHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include "jvm/EmbeddedJvm.h"

namespace {

using harlix::testing::jniEnv;

// U+1F600 is the surrogate pair D83D DE00 in UTF-16 and F0 9F 98 80 in UTF-8.
const jchar UNITS[] = {u'a', 0xD83D, 0xDE00, 0xE9};

jstring javaString(JNIEnv* env, const jchar* units, jsize length) {
    return env->NewString(units, length);
}

TEST(JavaStringToString, JoinsSurrogatePairsIntoOneCodePoint) {
    JNIEnv* env = jniEnv();
    JavaStringUTF8Helper helper(env, javaString(env, UNITS, 4));
    ASSERT_EQ(helper.value.length(), 3);
    EXPECT_EQ(helper.value.charAt(0), U'a');
    EXPECT_EQ(helper.value.charAt(1), U'\U0001F600');
    EXPECT_EQ(helper.value.charAt(2), U'\u00e9');
    EXPECT_EQ(helper.utf8, "a\xF0\x9F\x98\x80\xC3\xA9");
    EXPECT_STREQ(helper.c_str(), "a\xF0\x9F\x98\x80\xC3\xA9");
}

// A string cut inside a pair: cairo refuses such UTF-8 and keeps the error.
TEST(JavaStringToString, ALoneSurrogateIsTheReplacementCharacterInUtf8) {
    JNIEnv* env = jniEnv();
    const jchar cut[] = {0xDE00, u'a', 0xD83D};
    JavaStringUTF8Helper helper(env, javaString(env, cut, 3));
    EXPECT_EQ(helper.value.length(), 3);
    EXPECT_EQ(helper.utf8,
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

TEST(JavaStringToString, ReadsOnlyTheStringsOwnUnits) {
    JNIEnv* env = jniEnv();
    // The first unit of a longer text: nothing after it belongs to the string.
    JavaStringToStringHelper helper(env, javaString(env, UNITS, 1));
    EXPECT_EQ(helper.value, base::core::String("a"));
}

TEST(JavaStringToString, EmptyAndNullAreTheEmptyString) {
    JNIEnv* env = jniEnv();
    JavaStringUTF8Helper empty(env, javaString(env, UNITS, 0));
    EXPECT_TRUE(empty.value.isEmpty());
    EXPECT_EQ(empty.utf8, "");
    JavaStringUTF8Helper null(env, nullptr);
    EXPECT_TRUE(null.value.isEmpty());
    EXPECT_EQ(null.utf8, "");
}

TEST(StringToJavaString, KeepsCharactersOutsideTheBasicMultilingualPlane) {
    JNIEnv* env = jniEnv();
    const base::core::Char chars[] = {U'a', U'\U0001F600', U'\u00e9'};
    StringToJavaStringHelper helper(env, base::core::String(chars, 3));
    ASSERT_NE(helper.javaString, nullptr);
    ASSERT_EQ(env->GetStringLength(helper.javaString), 4);
    jchar units[4];
    env->GetStringRegion(helper.javaString, 0, 4, units);
    EXPECT_EQ(std::u16string(units, units + 4), std::u16string(UNITS, UNITS + 4));
}

}  // namespace
