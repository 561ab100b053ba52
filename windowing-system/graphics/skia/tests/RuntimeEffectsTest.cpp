// The Skia backend's SkSL programs compile, and the waveform reads its
// stream as far as it must and no further.

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "base/core/Debug.h"
#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/skia/SkiaMeshShaders.h"
#include "windowing-system/graphics/skia/SkiaRuntimeEffects.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t CLEAR = 0;

TEST(RuntimeEffectsTest, EveryProgramCompiles) {
    for (bool variant : {false, true}) {
        for (int oversampling = 1; oversampling <= graphics::MAX_OVERSAMPLING; ++oversampling) {
            EXPECT_NE(graphics::waveformEffect(oversampling, variant), nullptr)
                    << oversampling << ", " << variant;
        }
    }
    EXPECT_NE(graphics::stripedRectEffect(), nullptr);
    EXPECT_NE(graphics::fillRectanglesMeshSpecification(), nullptr);
    EXPECT_NE(graphics::batchMeshSpecification(), nullptr);
    EXPECT_NE(graphics::batchQuadEffect(), nullptr);
    for (size_t mode = 0; mode < graphics::BATCH_QUAD_MODES; ++mode) {
        EXPECT_NE(graphics::flatBatchQuadEffect(mode), nullptr) << mode;
    }
}

// The assertion a waveform reported last; the handler lets drawing go on.
struct ReportedAssertion {
    std::string condition;
    std::string message;
};
ReportedAssertion reported;

bool recordAndGoOn(const base::core::String& condition, const base::core::String& message, const char*,
                   const char*, int, std::atomic<bool>*) {
    reported = {condition.getStdString(), message.getStdString()};
    return false;
}

class WaveformStreamTest : public SkiaRasterTest {
protected:
    WaveformStreamTest() {
        reported = {};
        base::core::pushAssertionFailedHandlerForCurrentThread(recordAndGoOn);
    }
    ~WaveformStreamTest() override { base::core::popAssertionFailedHandlerForCurrentThread(); }

    // Draws at the origin, 10 high, from the stream over bytes.
    uint64_t bytesLeftAfter(const std::vector<uint8_t>& bytes, int width, int oversampling) {
        base::core::MemoryInputStream stream(bytes.data(), bytes.size(), base::core::ENDIAN_LITTLE);
        executor.getCurrentOutput()->paintWaveform(0, 0, width, 10, oversampling, stream);
        return stream.remaining();
    }
};

// The variant, then two present red columns of six (low 0, high 255) pairs
// each, then one byte more.
std::vector<uint8_t> twoColumnsOfSixPairs() {
    RenderCommandWriter writer;
    writer.boolean(false);
    for (int column = 0; column < 2; ++column) {
        writer.boolean(true).colour(RED);
        for (int pair = 0; pair < 6; ++pair) {
            writer.byte(0).byte(255);
        }
    }
    return writer.byte(0x7F).data();
}

struct OversamplingCase {
    int oversampling;
    const char* condition;
    // Of the stream of twoColumnsOfSixPairs.
    uint64_t bytesLeft;
};

TEST_F(WaveformStreamTest, OversamplingOutsideOneToSixIsReportedThenLimited) {
    // Limited to 6, every pair is read: one byte is left. Limited to 1, each
    // column leaves its five other pairs behind, read as the next columns'
    // headers.
    const std::array<OversamplingCase, 3> cases = {
            {{7, "oversampling_ in range 1...MAX_OVERSAMPLING (7 in range 1...6)", 1},
             {0, "oversampling_ in range 1...MAX_OVERSAMPLING (0 in range 1...6)", 27},
             {-3, "oversampling_ in range 1...MAX_OVERSAMPLING (-3 in range 1...6)", 27}}};
    for (const OversamplingCase& c : cases) {
        clear();
        reported = {};
        EXPECT_EQ(bytesLeftAfter(twoColumnsOfSixPairs(), 2, c.oversampling), c.bytesLeft) << c.oversampling;
        EXPECT_EQ(reported.condition, c.condition);
        EXPECT_EQ(reported.message, "Resize WAVEFORM_EFFECTS");
        EXPECT_EQ(pixel(0, 5), RED) << "drawn all the same";
    }
}

TEST_F(WaveformStreamTest, OversamplingInRangeIsNotReported) {
    EXPECT_EQ(bytesLeftAfter(twoColumnsOfSixPairs(), 2, 6), 1u);
    EXPECT_EQ(reported.condition, "");
}

TEST_F(WaveformStreamTest, NoColumnsReadOnlyTheVariant) {
    EXPECT_EQ(bytesLeftAfter({1, 0x7F}, 0, 1), 1u);
    EXPECT_EQ(bytesLeftAfter({1, 0x7F}, -5, 1), 1u);
    EXPECT_EQ(pixel(0, 5), CLEAR);
}

TEST_F(WaveformStreamTest, MoreColumnsThanBytesLeftEndTheStreamBeforeAnythingIsMade) {
    EXPECT_THROW(bytesLeftAfter({0, 1, 0, 0, 0, 0xFF, 0, 255}, INT_MAX, graphics::MAX_OVERSAMPLING),
                 base::core::EOSException);
}

struct WaveformWidthCase {
    int width;
    uint32_t drawn;
    const char* logged;
};

TEST_F(WaveformStreamTest, WaveformsWiderThanTheLimitAreReadPastLoggedAndNotDrawn) {
    // Present red columns of one (0, 255) pair, the whole height, then one
    // byte more: the columns are read either way.
    const std::array<WaveformWidthCase, 2> cases = {
            {{graphics::MAX_WAVEFORM_COLUMNS, RED, ""},
             {graphics::MAX_WAVEFORM_COLUMNS + 1, CLEAR,
              " skia error] waveform not drawn: 65537 columns, more than the 65536 a waveform may have\n"}}};
    for (const WaveformWidthCase& c : cases) {
        clear();
        RenderCommandWriter writer;
        writer.boolean(false);
        for (int column = 0; column < c.width; ++column) {
            writer.boolean(true).colour(RED).byte(0).byte(255);
        }
        writer.byte(0x7F);
        uint64_t left = 0;
        const std::string log = standardOutputOf([&] { left = bytesLeftAfter(writer.data(), c.width, 1); });
        EXPECT_EQ(left, 1u) << c.width;
        EXPECT_EQ(pixel(0, 5), c.drawn) << c.width;
        if (*c.logged == 0) {
            EXPECT_EQ(log.find("waveform not drawn"), std::string::npos) << log;
        } else {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}

TEST_F(WaveformStreamTest, ColumnsCutShortEndTheStreamAndDrawNothing) {
    RenderCommandWriter writer;
    writer.boolean(false).boolean(true).colour(RED).byte(0).byte(255).boolean(true).colour(RED).byte(0);
    EXPECT_THROW(bytesLeftAfter(writer.data(), 2, 1), base::core::EOSException);
    EXPECT_EQ(pixel(0, 5), CLEAR);
}

}  // namespace
}  // namespace harlix::testing
