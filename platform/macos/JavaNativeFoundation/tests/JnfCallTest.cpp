// JavaNativeFoundation's cached lookups, calls, fields, strings and arrays on
// the embedded Java virtual machine.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JnfSupport.h"

namespace {

using harlix::testing::jniEnv;
using harlix::testing::takePendingException;
using jnf_test::utf8Of;

const JNFClassInfo PROBE("com/harlix/standin/JnfProbe");
const JNFMemberInfo PROBE_INIT(PROBE, "<init>", "()V");
const JNFMemberInfo RECORD(PROBE, "record", "(Ljava/lang/String;IZJFD)V");
const JNFMemberInfo CALLS(PROBE, "calls", "()Ljava/lang/String;");
const JNFMemberInfo TWICE(PROBE, "twice", "(I)I");
const JNFMemberInfo IS_EMPTY(PROBE, "isEmpty", "(Ljava/lang/String;)Z");
const JNFMemberInfo COUNT(PROBE, "count", "I");
const JNFMemberInfo RATIO(PROBE, "ratio", "F");
const JNFClassInfo STRING("java/lang/String");

class JnfCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        JNIEnv* env = jniEnv();
        mProbe = env->NewObject(PROBE.classRef(env), PROBE_INIT.methodID(env));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    ns::NSAutoreleasePool mPool;
    jobject mProbe = nullptr;
};

TEST_F(JnfCallTest, CallsPassEveryKindOfArgument) {
    JNIEnv* env = jniEnv();
    jstring x = env->NewStringUTF("x");
    ASSERT_FALSE(env->ExceptionCheck());
    JNFCallVoidMethod(env, mProbe, RECORD, x, jint{-7}, true, jlong{1} << 40, jfloat{0.5f}, jdouble{0.25});
    ASSERT_FALSE(env->ExceptionCheck());

    auto calls = static_cast<jstring>(JNFCallObjectMethod(env, mProbe, CALLS));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(utf8Of(env, calls), "x -7 true 1099511627776 0.5 0.25");
}

TEST_F(JnfCallTest, CallsAnswerTheirResults) {
    JNIEnv* env = jniEnv();

    EXPECT_EQ(JNFCallIntMethod(env, mProbe, TWICE, jint{21}), 42);
    ASSERT_FALSE(env->ExceptionCheck());
    jstring empty = env->NewStringUTF("");
    jstring a = env->NewStringUTF("a");
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JNFCallBooleanMethod(env, mProbe, IS_EMPTY, empty), JNI_TRUE);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(JNFCallBooleanMethod(env, mProbe, IS_EMPTY, a), JNI_FALSE);
    ASSERT_FALSE(env->ExceptionCheck());
}

TEST_F(JnfCallTest, FieldsAreRead) {
    JNIEnv* env = jniEnv();

    EXPECT_EQ(JNFGetIntField(env, mProbe, COUNT), 3);
    EXPECT_EQ(JNFGetFloatField(env, mProbe, RATIO), 1.5f);
}

TEST_F(JnfCallTest, AMissingClassOrMemberRaisesWithTheJavaExceptionPending) {
    JNIEnv* env = jniEnv();
    const JNFClassInfo missingClass("com/harlix/Missing");
    const JNFMemberInfo missingMethod(PROBE, "missing", "()V");

    EXPECT_THROW(missingClass.classRef(env), ns::JNFException);
    EXPECT_EQ(takePendingException(env), "java.lang.NoClassDefFoundError");
    EXPECT_THROW(JNFCallVoidMethod(env, mProbe, missingMethod), ns::JNFException);
    EXPECT_EQ(takePendingException(env), "java.lang.NoSuchMethodError");
}

struct StringCase {
    const char* name;
    std::vector<unichar> units;
};

class JnfStringTest : public JnfCallTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(JnfStringTest, CrossesUnitForUnit) {
    JNIEnv* env = jniEnv();
    const std::vector<unichar>& units = GetParam().units;
    ns::NSString* string = ns::NSString::stringWithCharacters(units.data(), units.size());

    jstring java = JNFNSToJavaString(env, string);
    ASSERT_EQ(env->GetStringLength(java), static_cast<jsize>(units.size()));
    std::vector<jchar> javaUnits(units.size());
    env->GetStringRegion(java, 0, static_cast<jsize>(units.size()), javaUnits.data());
    EXPECT_EQ(javaUnits, units);
    EXPECT_TRUE(JNFJavaToNSString(env, java)->isEqualToString(string));
}

INSTANTIATE_TEST_SUITE_P(Units, JnfStringTest,
                         ::testing::Values(StringCase{"Empty", {}}, StringCase{"Latin", {'T', 0x00E9}},
                                           StringCase{"SurrogatePair", {0xD83D, 0xDE00}},
                                           StringCase{"LoneSurrogate", {'a', 0xDC00}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JnfCallTest, APathKeepsItsDecomposedCharacters) {
    JNIEnv* env = jniEnv();
    const unichar units[] = {'/', 'e', 0x0301};

    jstring path = JNFNormalizedJavaStringForPath(env, ns::NSString::stringWithCharacters(units, 3));
    ASSERT_EQ(env->GetStringLength(path), 3);
    jchar last = 0;
    env->GetStringRegion(path, 2, 1, &last);
    EXPECT_EQ(last, 0x0301);
}

TEST_F(JnfCallTest, NullAndNilCorrespond) {
    JNIEnv* env = jniEnv();

    EXPECT_EQ(JNFNSToJavaString(env, nullptr), nullptr);
    EXPECT_EQ(JNFNormalizedJavaStringForPath(env, nullptr), nullptr);
    EXPECT_EQ(JNFJavaToNSString(env, nullptr), nullptr);
}

TEST_F(JnfCallTest, ArraysHaveTheirLengthAndElementType) {
    JNIEnv* env = jniEnv();
    jobjectArray strings = JNFNewObjectArray(env, STRING, 3);
    jclass arrayClass = env->GetObjectClass(strings);
    jclass classClass = env->FindClass("java/lang/Class");
    auto name = static_cast<jstring>(env->CallObjectMethod(
            arrayClass, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
    ASSERT_FALSE(env->ExceptionCheck());

    EXPECT_EQ(env->GetArrayLength(strings), 3);
    EXPECT_EQ(utf8Of(env, name), "[Ljava.lang.String;");
    EXPECT_EQ(env->GetArrayLength(JNFNewIntArray(env, 25)), 25);
    EXPECT_EQ(env->GetArrayLength(JNFNewByteArray(env, 0)), 0);
}

TEST_F(JnfCallTest, GlobalReferencesOutliveLocalFrames) {
    JNIEnv* env = jniEnv();
    jobject global = JNFNewGlobalRef(env, mProbe);

    EXPECT_EQ(env->GetObjectRefType(global), JNIGlobalRefType);
    EXPECT_TRUE(env->IsSameObject(global, mProbe));
    JNFDeleteGlobalRef(env, global);
    JNFDeleteGlobalRef(env, nullptr);
}

}  // namespace
