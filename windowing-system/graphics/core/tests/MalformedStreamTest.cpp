// Streams that lie about their counts or hold values their operands cannot
// take: the stream stops with a core exception before anything is allocated
// for the count, and nothing of the command runs.

#include <gtest/gtest.h>

#include <functional>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

namespace harlix::testing {
namespace {

struct MalformedCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    bool endOfStream;  // EOSException, else another IOException
};

class MalformedStreamTest : public ExecutorTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedStreamTest, StopsWithACoreException) {
    RenderCommandWriter writer;
    GetParam().write(writer);
    try {
        run(writer);
        ADD_FAILURE() << "the stream ran";
    } catch (const base::core::EOSException&) {
        EXPECT_TRUE(GetParam().endOfStream);
    } catch (const base::core::IOException& error) {
        EXPECT_FALSE(GetParam().endOfStream) << error.getMessage().getStdString();
    }
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
        Streams, MalformedStreamTest,
        ::testing::Values(
                MalformedCase{"dashCountBeyondTheData", [](auto& w) { w.command(11).i32(0x7FFFFFFF).f64(1); },
                              true},
                MalformedCase{"negativeDashCount", [](auto& w) { w.command(11).i32(-1).f64(1); }, false},
                MalformedCase{"kernelBeyondTheData",
                              [](auto& w) { w.command(54).i32(IMAGE).i32(SOURCE).i32(65536).i32(65536); },
                              true},
                MalformedCase{"negativeKernelWidth",
                              [](auto& w) { w.command(54).i32(IMAGE).i32(SOURCE).i32(-1).i32(3).f32(1); },
                              false},
                MalformedCase{"negativeKernelHeight",
                              [](auto& w) { w.command(54).i32(IMAGE).i32(SOURCE).i32(-2).i32(-2).f32(1); },
                              false},
                MalformedCase{"damagedAreaCountBeyondTheData",
                              [](auto& w) { w.command(78).i32(WINDOW).i32(0x7FFFFFFF).i64(1); }, true},
                MalformedCase{"stringLongerThanTheData",
                              [](auto& w) { w.command(60).i32(0x7FFFFFFF).i32(0); }, true},
                MalformedCase{"asciiStringWithAByteAbove127",
                              [](auto& w) { w.command(60).i32(2).byte('a').byte(0xE9); }, false},
                MalformedCase{
                        "utf16StringCutInsideAUnit",
                        [](auto& w) {
                            w.command(60).i32(static_cast<int32_t>(0x80000002)).byte(0).byte('a').byte(0);
                        },
                        true},
                MalformedCase{"boolThatIsNeitherZeroNorOne",
                              [](auto& w) { w.command(61).f64(0).f64(0).string(u"").i32(0).byte(2); },
                              false}),
        [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
