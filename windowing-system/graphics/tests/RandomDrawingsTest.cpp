// Random drawings from fixed seeds, drawn through each backend's output and
// by the plain library: the layer in front of the library, which cuts what
// is drawn to the box round what can show and bounds dashes, draws what the
// library draws, within the library's own rounding.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "graphics/DrawnTwice.h"
#include "graphics/RandomDrawing.h"

namespace harlix::testing {
namespace {

constexpr uint64_t FIRST_SEED = 1;
constexpr int DRAWINGS = 150;

class RandomDrawingTest : public ::testing::TestWithParam<Backend> {};

TEST_P(RandomDrawingTest, DrawsWhatThePlainLibraryDraws) {
    const Backend backend = GetParam();
    const Rounding rounding = roundingOf(backend);
    int drawingSomething = 0;
    for (uint64_t seed = FIRST_SEED; seed < FIRST_SEED + DRAWINGS; ++seed) {
        SeededChoices choices(seed);
        const RandomDrawing drawing = randomDrawing(choices, randomFrame(choices));
        const DrawnTwice drawn = drawnTwice(backend, drawing.frame, drawing.scene());
        const Difference difference = differenceOf(drawn, drawing.frame, rounding);
        EXPECT_TRUE(difference.within(rounding))
                << "seed " << seed << ": " << difference.text() << ", drawn " << drawing.text();
        drawingSomething += drawn.plainly != std::vector<uint32_t>(drawn.plainly.size(), 0xFF000000) ? 1 : 0;
    }
    // Most drawings show something: the comparison has pixels to compare.
    EXPECT_GT(drawingSomething, DRAWINGS * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, RandomDrawingTest, ::testing::Values(Backend::CAIRO, Backend::SKIA),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace harlix::testing
