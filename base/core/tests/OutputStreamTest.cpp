#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "base/core/MemoryOutputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::hexOf;

struct TypedWriteCase {
    const char* name;
    EndianMode streamMode;
    std::function<void(OutputStream&)> write;
    const char* bytes;
};

class TypedWriteTest : public ::testing::TestWithParam<TypedWriteCase> {};

TEST_P(TypedWriteTest, WritesExactBytes) {
    std::string bytes;
    StdStringOutputStream out(&bytes, nullptr, GetParam().streamMode);
    GetParam().write(out);
    EXPECT_EQ(hexOf(bytes), GetParam().bytes);
}

const TypedWriteCase TYPED_WRITES[] = {
        {"Int16BE", ENDIAN_LITTLE, [](OutputStream& out) { out.writeInt16BE(-2); }, "FF FE"},
        {"Int16LE", ENDIAN_BIG, [](OutputStream& out) { out.writeInt16LE(-2); }, "FE FF"},
        {"Int16Native", ENDIAN_BIG, [](OutputStream& out) { out.writeInt16Native(0x0102); }, "02 01"},
        {"Int16OnLittleEndianStream", ENDIAN_LITTLE, [](OutputStream& out) { out.writeInt16(0x0102); },
         "02 01"},
        {"Int16LittleOnBigStream", ENDIAN_BIG,
         [](OutputStream& out) { out.writeInt16(0x0102, ENDIAN_LITTLE); }, "02 01"},
        {"Int32OnBigEndianStream", ENDIAN_BIG, [](OutputStream& out) { out.writeInt32(0x01020304); },
         "01 02 03 04"},
        {"Int32OnLittleEndianStream", ENDIAN_LITTLE, [](OutputStream& out) { out.writeInt32(0x01020304); },
         "04 03 02 01"},
        {"Int32BigOnLittleStream", ENDIAN_LITTLE,
         [](OutputStream& out) { out.writeInt32(0x01020304, ENDIAN_BIG); }, "01 02 03 04"},
        {"Int32BE", ENDIAN_LITTLE, [](OutputStream& out) { out.writeInt32BE(INT_MIN); }, "80 00 00 00"},
        {"Int32LE", ENDIAN_BIG, [](OutputStream& out) { out.writeInt32LE(-2); }, "FE FF FF FF"},
        {"Int32Native", ENDIAN_BIG, [](OutputStream& out) { out.writeInt32Native(0x01020304); },
         "04 03 02 01"},
        {"Int64LittleOnBigStream", ENDIAN_BIG, [](OutputStream& out) { out.writeInt64(1, ENDIAN_LITTLE); },
         "01 00 00 00 00 00 00 00"},
        {"Int64OnBigEndianStream", ENDIAN_BIG, [](OutputStream& out) { out.writeInt64(0x0102030405060708); },
         "01 02 03 04 05 06 07 08"},
        {"Int64BE", ENDIAN_LITTLE, [](OutputStream& out) { out.writeInt64BE(-2); },
         "FF FF FF FF FF FF FF FE"},
        {"Int64LE", ENDIAN_BIG, [](OutputStream& out) { out.writeInt64LE(0x0102030405060708); },
         "08 07 06 05 04 03 02 01"},
        {"Int64Native", ENDIAN_BIG, [](OutputStream& out) { out.writeInt64Native(-2); },
         "FE FF FF FF FF FF FF FF"},
        {"FloatBE", ENDIAN_LITTLE, [](OutputStream& out) { out.writeFloatBE(1.0f); }, "3F 80 00 00"},
        {"FloatLE", ENDIAN_BIG, [](OutputStream& out) { out.writeFloatLE(1.0f); }, "00 00 80 3F"},
        {"FloatNative", ENDIAN_BIG, [](OutputStream& out) { out.writeFloatNative(-2.0f); }, "00 00 00 C0"},
        {"FloatOnLittleEndianStream", ENDIAN_LITTLE, [](OutputStream& out) { out.writeFloat(0.5f); },
         "00 00 00 3F"},
        {"FloatBigOnLittleStream", ENDIAN_LITTLE, [](OutputStream& out) { out.writeFloat(0.5f, ENDIAN_BIG); },
         "3F 00 00 00"},
        {"DoubleLE", ENDIAN_BIG, [](OutputStream& out) { out.writeDoubleLE(1.0); },
         "00 00 00 00 00 00 F0 3F"},
        {"DoubleBE", ENDIAN_LITTLE, [](OutputStream& out) { out.writeDoubleBE(-2.5); },
         "C0 04 00 00 00 00 00 00"},
        {"DoubleNative", ENDIAN_BIG, [](OutputStream& out) { out.writeDoubleNative(-2.5); },
         "00 00 00 00 00 00 04 C0"},
        {"DoubleOnBigEndianStream", ENDIAN_BIG, [](OutputStream& out) { out.writeDouble(1.0); },
         "3F F0 00 00 00 00 00 00"},
        {"DoubleLittleOnBigStream", ENDIAN_BIG,
         [](OutputStream& out) { out.writeDouble(1.0, ENDIAN_LITTLE); }, "00 00 00 00 00 00 F0 3F"},
        {"BoolTrue", ENDIAN_BIG, [](OutputStream& out) { out.writeBool(true); }, "01"},
        {"BoolFalse", ENDIAN_BIG, [](OutputStream& out) { out.writeBool(false); }, "00"},
        {"LineInStreamEncoding", ENDIAN_BIG, [](OutputStream& out) { out.writeLine("h\xC3\xA9"); },
         "68 C3 A9 0A"},
        {"LineInUTF16LE", ENDIAN_BIG, [](OutputStream& out) { out.writeLine(String("\xC3\xA9"), &gUTF16LE); },
         "E9 00 0A 00"},
        {"BuilderLine", ENDIAN_BIG, [](OutputStream& out) { out.writeLine(StringBuilder("ab")); },
         "61 62 0A"},
        {"EmptyLine", ENDIAN_BIG, [](OutputStream& out) { out.writeLine(); }, "0A"},
        {"CharBeyondBMP", ENDIAN_BIG, [](OutputStream& out) { out.writeChar(0x1F600); }, "F0 9F 98 80"},
};

INSTANTIATE_TEST_SUITE_P(OutputStream, TypedWriteTest, ::testing::ValuesIn(TYPED_WRITES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputStreamTest, FormsWithoutEncodingUseTheStreamsEncoding) {
    std::string bytes;
    StdStringOutputStream out(&bytes, &gUTF16BE);
    out.writeString("a");
    out.writeLine();
    EXPECT_EQ(hexOf(bytes), "00 61 00 0A");
}

TEST(OutputStreamTest, EncodingFailureKeepsWhatWasWritten) {
    std::string bytes;
    StdStringOutputStream out(&bytes);
    EXPECT_THROW(out.writeString(String("a\xC3\xA9"), &gASCII), TextEncodingException);
    EXPECT_EQ(bytes, "a");
}

// The abort ends the process with a segmentation fault. The sanitizer build's
// handler would turn that into a report and an exit code, so the children of
// these tests run without it.
class OutputStreamDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* options = std::getenv("ASAN_OPTIONS");
        mSavedOptions = options != nullptr ? std::optional<std::string>(options) : std::nullopt;
        setenv("ASAN_OPTIONS", (mSavedOptions.value_or("") + ":handle_segv=0").c_str(), 1);
    }
    void TearDown() override {
        if (mSavedOptions) {
            setenv("ASAN_OPTIONS", mSavedOptions->c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }

private:
    std::optional<std::string> mSavedOptions;
};

TEST_F(OutputStreamDeathTest, UnknownEndianModeAborts) {
    std::string bytes;
    StdStringOutputStream out(&bytes);
    const auto unknown = static_cast<EndianMode>(2);
    EXPECT_EXIT(out.writeInt16(1, unknown), ::testing::KilledBySignal(SIGSEGV),
                "Illegal state: Unknown endian mode");
    EXPECT_EXIT(out.writeInt32(1, unknown), ::testing::KilledBySignal(SIGSEGV),
                "Illegal state: Unknown endian mode");
    EXPECT_EXIT(out.writeDouble(1.0, unknown), ::testing::KilledBySignal(SIGSEGV),
                "Illegal state: Unknown endian mode");
}

}  // namespace
}  // namespace base::core
