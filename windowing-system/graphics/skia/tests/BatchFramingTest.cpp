// The batch blocks of render command 84 as the Skia output reads them: what
// it draws from, what it refuses, and that the stream stays in step.

#include <array>
#include <cstdint>
#include <string>

#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t CLEAR = 0;
constexpr std::array<float, 4> NONE = {0, 0, 0, 0};
constexpr int32_t QUAD_BYTES = 208;
// The most quads one block may draw.
constexpr int32_t MAX_BATCH_QUADS = 16 * 16384;

using BatchFramingTest = SkiaRasterTest;

// A red plain quad over (0, 0) to (4, 4), as the vertex data of a block.
RenderCommandWriter redQuad() {
    RenderCommandWriter quad;
    quad.batchQuad(1, 0, 0, 4, 4, NONE, NONE, RED, RED);
    return quad;
}

// A red square at (8, 8) drawn after the block: only a stream read in step
// gets there.
RenderCommandWriter& thenMarker(RenderCommandWriter& writer) {
    return writer.setAntiAliasMode(1).setExactColor(RED).rectangle(8, 8, 2, 2).fill();
}

TEST_F(BatchFramingTest, InlineQuadIsDrawnAndTheStreamReadPastIt) {
    RenderCommandWriter writer;
    writer.batchedCommands().byte(0).i32(1).i32(QUAD_BYTES).bytes(redQuad().data());
    run(thenMarker(writer));
    EXPECT_EQ(pixel(1, 1), RED);
    EXPECT_EQ(pixel(8, 8), RED);
}

TEST_F(BatchFramingTest, InlineDataCutShortByTheStreamIsZeroPadded) {
    // Two quads announced, one present: the missing one is zero bytes, which
    // draw nothing, and no error is raised.
    RenderCommandWriter writer;
    writer.batchedCommands().byte(0).i32(2).i32(2 * QUAD_BYTES).bytes(redQuad().data());
    run(writer);
    EXPECT_EQ(pixel(1, 1), RED);
}

TEST_F(BatchFramingTest, DataModeWithoutDataReadsOnlyTheHeader) {
    RenderCommandWriter writer;
    writer.batchedCommands().byte(2).i32(1).i32(QUAD_BYTES);
    run(thenMarker(writer));
    EXPECT_EQ(pixel(1, 1), CLEAR);
    EXPECT_EQ(pixel(8, 8), RED);
}

TEST_F(BatchFramingTest, QuadsInTheCallersMemoryAreDrawn) {
    const RenderCommandWriter quad = redQuad();
    RenderCommandWriter writer;
    writer.batchedCommands().byte(1).i32(1).i32(0).i64(reinterpret_cast<intptr_t>(quad.data().data()));
    run(thenMarker(writer));
    EXPECT_EQ(pixel(1, 1), RED);
    EXPECT_EQ(pixel(8, 8), RED);
}

struct RefusedBlock {
    const char* name;
    // Writes the block; the data it names holds one red quad at most.
    void (*write)(RenderCommandWriter&, const RenderCommandWriter& quad);
    const char* logged;
};

class RefusedBatchTest : public ::testing::TestWithParam<RefusedBlock>, protected SkiaDrawing {
protected:
    RefusedBatchTest() : SkiaDrawing(PixelPath::MEMORY) {}
};

TEST_P(RefusedBatchTest, DrawsNothingAndKeepsTheStreamInStep) {
    const RenderCommandWriter quad = redQuad();
    RenderCommandWriter writer;
    GetParam().write(writer.batchedCommands(), quad);
    const std::string log = standardOutputOf([&] { run(thenMarker(writer)); });
    EXPECT_EQ(pixel(1, 1), CLEAR);
    EXPECT_EQ(pixel(8, 8), RED);
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
        Blocks, RefusedBatchTest,
        ::testing::Values(
                // Read as quadCount x 208 bytes from a copy of 208 bytes, these
                // quads would lie past the copy.
                RefusedBlock{"MoreQuadsThanTheDataHolds",
                             [](RenderCommandWriter& w, const RenderCommandWriter& quad) {
                                 w.byte(0).i32(1000).i32(QUAD_BYTES).bytes(quad.data());
                             },
                             "1000 quads need 208000 bytes of vertex data, the block holds 208"},
                RefusedBlock{
                        "NegativeDataSizeCopiesNothing",
                        [](RenderCommandWriter& w, const RenderCommandWriter&) { w.byte(0).i32(1).i32(-1); },
                        "1 quads need 208 bytes of vertex data, the block holds 0"},
                RefusedBlock{"QuadCountBeyondTheLimitInTheCallersMemory",
                             [](RenderCommandWriter& w, const RenderCommandWriter& quad) {
                                 w.byte(1).i32(MAX_BATCH_QUADS + 1).i32(0);
                                 w.i64(reinterpret_cast<intptr_t>(quad.data().data()));
                             },
                             "262145 quads, more than the 262144 a block may hold"},
                RefusedBlock{"QuadCountBeyondTheLimitInline",
                             [](RenderCommandWriter& w, const RenderCommandWriter& quad) {
                                 w.byte(0).i32(MAX_BATCH_QUADS + 1).i32(QUAD_BYTES).bytes(quad.data());
                             },
                             "262145 quads, more than the 262144 a block may hold"}),
        [](const ::testing::TestParamInfo<RefusedBlock>& info) { return std::string(info.param.name); });

TEST_F(BatchFramingTest, NoQuadsOrNoAddressDrawNothing) {
    const RenderCommandWriter quad = redQuad();
    RenderCommandWriter writer;
    writer.batchedCommands().byte(1).i32(1).i32(0).i64(0);
    writer.batchedCommands().byte(0).i32(-1).i32(QUAD_BYTES).bytes(quad.data());
    writer.batchedCommands().byte(0).i32(0).i32(QUAD_BYTES).bytes(quad.data());
    run(thenMarker(writer));
    EXPECT_EQ(pixel(1, 1), CLEAR);
    EXPECT_EQ(pixel(8, 8), RED);
}

TEST_F(BatchFramingTest, HeaderCutShortIsAnEndOfStream) {
    RenderCommandWriter writer;
    writer.batchedCommands().byte(0).i32(1);
    EXPECT_THROW(run(writer), base::core::EOSException);
}

}  // namespace
}  // namespace harlix::testing
