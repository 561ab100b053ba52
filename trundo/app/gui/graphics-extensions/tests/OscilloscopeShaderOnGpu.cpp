#include "OscilloscopeShaderTest.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(OnGpu, OscilloscopeShaderTest, ::testing::Values(PixelPath::GPU));

}  // namespace harlix::testing
