#pragma once

#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <cstddef>
#include <optional>

namespace foundation_test {

// Runs each test inside an autorelease pool and fails it when it leaves
// objects alive that it made.
class LeakCheckedTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLiveBefore = standin::foundation::liveObjectCount();
        mPool.emplace();
    }
    void TearDown() override {
        mPool.reset();
        EXPECT_EQ(standin::foundation::liveObjectCount(), mLiveBefore) << "objects were leaked";
    }

private:
    std::size_t mLiveBefore = 0;
    std::optional<ns::NSAutoreleasePool> mPool;
};

}  // namespace foundation_test
