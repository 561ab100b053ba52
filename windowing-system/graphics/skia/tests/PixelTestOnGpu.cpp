#include "SkiaFixture.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(OnGpu, SkiaPixelTest, ::testing::Values(PixelPath::GPU));

}  // namespace harlix::testing
