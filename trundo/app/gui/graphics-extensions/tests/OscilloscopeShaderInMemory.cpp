#include "OscilloscopeShaderTest.h"

namespace harlix::testing {

INSTANTIATE_TEST_SUITE_P(InMemory, OscilloscopeShaderTest, ::testing::Values(PixelPath::MEMORY));

}  // namespace harlix::testing
