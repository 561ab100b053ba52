// Pins the stream writer of the graphics tests to hand-written bytes, so that
// the writer and the executor's reader cannot agree on a wrong layout.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "graphics/RenderCommandWriter.h"

using harlix::testing::RenderCommandWriter;

namespace {

std::string hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return text;
}

struct Fixture {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    const char* bytes;
};

class RenderCommandWriterTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(RenderCommandWriterTest, WritesTheBytesOfTheFormat) {
    RenderCommandWriter writer;
    GetParam().write(writer);
    EXPECT_EQ(hex(writer.data()), withoutSpaces(GetParam().bytes));
    EXPECT_EQ(writer.commandCount(), 1u);
}

const double DASHES[] = {0.25};
const RenderCommandWriter::Rectangle AREA = {-1, 2, 0x0102030405060708, 0};

INSTANTIATE_TEST_SUITE_P(
        Fixtures, RenderCommandWriterTest,
        ::testing::Values(
                Fixture{"commandWordAsGiven", [](auto& w) { w.command(0x0100); }, "00010000"},
                Fixture{"doubles", [](auto& w) { w.translate(1.0, -2.0); },
                        "03000000 000000000000f03f 00000000000000c0"},
                Fixture{"floatsAndColour", [](auto& w) { w.addFillRect(1.5f, 2, 3, 4, 0x80FF0000); },
                        "3e000000 0000c03f 00000040 00004040 00008040 0000ff80"},
                Fixture{"asciiString", [](auto& w) { w.showText(u"ab"); }, "3c000000 02000000 6162"},
                Fixture{"utf16StringBigEndianUnits",
                        [](auto& w) { w.drawText(0.5, 0, u"A\u00e9", 0xFF336699); },
                        "37000000 000000000000e03f 0000000000000000 02000080 0041 00e9 996633ff"},
                Fixture{"surrogatePair", [](auto& w) { w.showText(u"\U0001F600"); },
                        "3c000000 02000080 d83d de00"},
                Fixture{"doubleArray", [](auto& w) { w.setDash(DASHES, 0); },
                        "0b000000 01000000 000000000000d03f 0000000000000000"},
                Fixture{"int64s", [](auto& w) { w.setExposedArea(7, AREA); },
                        "50000000 07000000 ffffffffffffffff 0200000000000000 0807060504030201 "
                        "0000000000000000"},
                Fixture{"boolAfterColour", [](auto& w) { w.drawVerticalText(0, 0, u"", 0x01020304, true); },
                        "3d000000 0000000000000000 0000000000000000 00000000 04030201 01"},
                Fixture{"batchByteMode",
                        [](auto& w) { w.batchedCommands().byte(1).i32(2).i32(64).i64(0x1122334455667788); },
                        "54000000 01 02000000 40000000 8877665544332211"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
