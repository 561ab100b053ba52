#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(InMemory, SkiaPixelTest, ::testing::Values(PixelPath::MEMORY));
INSTANTIATE_TEST_SUITE_P(InMemory, SkiaFramePixelTest, ::testing::Values(PixelPath::MEMORY));

}  // namespace harlix::testing
