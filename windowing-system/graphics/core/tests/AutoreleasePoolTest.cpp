/*
 * Checks that autorelease pools are opened and closed in pairs, by hand, at scope end and when a
 * command stream throws. Created and drained counts are compared with readings taken at the start,
 * while the open count is compared as it stands, so no pool may be left open beforehand.
 */
#include "windowing-system/graphics/core/AutoreleasePool.h"

#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

using namespace standin::foundation;

namespace {

TEST(AutoreleasePool, DrainedOnceWhenDrainedBeforeItGoes) {
    const unsigned created = autoreleasePoolsCreated();
    const unsigned drained = autoreleasePoolsDrained();
    {
        AutoreleasePool pool;
        EXPECT_EQ(openAutoreleasePools(), 1u);
        pool.drain();
        EXPECT_EQ(openAutoreleasePools(), 0u);
    }
    EXPECT_EQ(autoreleasePoolsCreated(), created + 1);
    EXPECT_EQ(autoreleasePoolsDrained(), drained + 1);
}

// Three pools in all: the constructor's and one for each reCreate. The first reCreate closes the
// pool it replaces, as one stays open.
TEST(AutoreleasePool, ReCreateOpensANewPoolAlsoAfterADrain) {
    const unsigned created = autoreleasePoolsCreated();
    {
        AutoreleasePool pool;
        pool.reCreate();
        EXPECT_EQ(openAutoreleasePools(), 1u);
        pool.drain();
        pool.reCreate();
        EXPECT_EQ(openAutoreleasePools(), 1u);
    }
    EXPECT_EQ(openAutoreleasePools(), 0u);
    EXPECT_EQ(autoreleasePoolsCreated(), created + 3);
}

class StreamPoolTest : public harlix::testing::ExecutorTest {};

TEST_F(StreamPoolTest, AStreamRunsInsideOnePoolAlsoWhenItFails) {
    const unsigned created = autoreleasePoolsCreated();
    harlix::testing::RenderCommandWriter writer;
    // The stream ends within command 3, so the pool has to close while the exception unwinds.
    writer.save().command(3);
    EXPECT_THROW(run(writer), base::core::EOSException);
    EXPECT_EQ(openAutoreleasePools(), 0u);
    EXPECT_EQ(autoreleasePoolsCreated(), created + 1);
}

}  // namespace
