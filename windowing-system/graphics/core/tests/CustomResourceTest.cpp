// Graphics extensions and custom resources: commands 81 to 83 and the
// begin-frame notifications.

#include <gtest/gtest.h>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(GraphicsExtensions, RegisterOnceWithEachExecutorBeforeItsFirstStream) {
    CallLog log;
    RecordingExecutor executor(log);
    const int before = testExtensionRegistrations();
    executor.executeCommands(nullptr, nullptr, 0, 0);
    EXPECT_EQ(testExtensionRegistrations(), before + 1);
    executor.executeCommands(nullptr, nullptr, 0, 0);
    EXPECT_EQ(testExtensionRegistrations(), before + 1);
}

class CustomResourceTest : public ExecutorTest {
protected:
    void runEmptyStream() { executor.executeCommands(nullptr, nullptr, 0, 0); }
};

TEST_F(CustomResourceTest, TheLastBindingOfAClassIdWins) {
    RenderCommandWriter writer;
    writer.bindCustomResourceClass(5, u"test.Recording").bindCustomResourceClass(5, u"test.Framed");
    writer.createCustomResource(5, 40).i32(1);
    run(writer);
    log.clear();
    runEmptyStream();
    EXPECT_EQ(lines(), Lines{"custom.beginFrame()"});
}

TEST_F(CustomResourceTest, InitReadsItsOperandsBeforeTheResourceIsRegistered) {
    RenderCommandWriter writer;
    writer.createCustomResource(1, PLAIN).i32(9);
    run(writer);
    EXPECT_EQ(lines(), (Lines{"custom.init(9)", "plain.beforeDelete()", "plain.destroyed()"}));
}

TEST_F(CustomResourceTest, BeginFrameComesBeforeEveryStreamUntilTheResourceIsDeleted) {
    RenderCommandWriter create;
    create.bindCustomResourceClass(2, u"test.Framed").createCustomResource(2, 40).i32(0);
    create.createCustomResource(2, 41).i32(0);
    run(create);
    log.clear();
    runEmptyStream();
    EXPECT_EQ(lines(), (Lines{"custom.beginFrame()", "custom.beginFrame()"}));

    RenderCommandWriter remove;
    remove.deleteResource(40).deleteResource(CUSTOM);
    run(remove);
    log.clear();
    RenderCommandWriter replace;
    replace.createCustomResource(1, 41).i32(0);
    run(replace);
    log.clear();
    runEmptyStream();
    EXPECT_EQ(lines(), Lines{});
}

TEST_F(CustomResourceTest, ResourcesThatDoNotAskForBeginFrameNeverGetIt) {
    runEmptyStream();
    EXPECT_EQ(lines(), Lines{});
}

TEST_F(CustomResourceTest, CreatingFromAnUnboundClassIdIsAnError) {
    RenderCommandWriter writer;
    writer.createCustomResource(77, 40).i32(0);
    EXPECT_THROW(run(writer), base::core::RuntimeException);
    EXPECT_EQ(lines(), Lines{});
}

}  // namespace
}  // namespace harlix::testing
