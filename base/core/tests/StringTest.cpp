#include <gtest/gtest.h>

#include "base/core/String.h"

TEST(StringSmoke, Builds) {
    EXPECT_EQ(base::core::String("a").length(), 1);
}
