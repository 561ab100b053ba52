#include "SkiaFixture.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(InMemory, SkiaPixelTest, ::testing::Values(PixelPath::MEMORY));

}  // namespace harlix::testing
