// The executor's registry: registration and replacement, deletion by id, the
// current output, window surfaces, and the objects that commands create.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

class ResourceRegistryTest : public ExecutorTest {};

TEST_F(ResourceRegistryTest, ReplacingFinishesAndDestroysTheOldResource) {
    executor.registerResource(PLAIN, new RecordingPlainResource(log, "newPlain"));
    EXPECT_EQ(lines(), (Lines{"plain.beforeDelete()", "plain.destroyed()"}));
}

TEST_F(ResourceRegistryTest, RegisteringTheSameResourceAgainDestroysNothing) {
    auto* plain = new RecordingPlainResource(log, "again");
    executor.registerResource(40, plain);
    executor.registerResource(40, plain);
    EXPECT_EQ(lines(), Lines{});
    EXPECT_EQ(plain->getExecutor(), &executor);
}

TEST_F(ResourceRegistryTest, DeletedCurrentOutputIsNoLongerDrawnOn) {
    RenderCommandWriter writer;
    writer.deleteResource(OUT).save();
    EXPECT_THROW(run(writer), base::core::RuntimeException);
    EXPECT_EQ(executor.getCurrentOutput(), nullptr);
}

TEST_F(ResourceRegistryTest, ReplacedCurrentOutputIsNoLongerDrawnOn) {
    executor.registerResource(OUT, new RecordingGraphicsOutput(log, "replacement"));
    EXPECT_EQ(executor.getCurrentOutput(), nullptr);
    RenderCommandWriter writer;
    writer.save();
    EXPECT_THROW(run(writer), base::core::RuntimeException);
}

TEST_F(ResourceRegistryTest, WindowSurfacesAreListedOnceAndLeaveTheListWhenDeleted) {
    auto* second = new RecordingWindowSurface(log, "second");
    executor.registerResource(40, second);
    executor.registerResource(40, second);
    EXPECT_EQ(executor.getWindowSurfaces().size(), 2u);

    RenderCommandWriter writer;
    writer.deleteResource(WINDOW);
    run(writer);
    EXPECT_EQ(executor.getWindowSurfaces(), std::vector<graphics::NativeRenderCommandWindowSurface*>{second});
    writer.deleteResource(40);
    run(writer);
    EXPECT_TRUE(executor.getWindowSurfaces().empty());
}

// Lookups are remembered from command to command and stream to stream: a
// change of the registry, by Java or by a command, must be seen at once.
TEST_F(ResourceRegistryTest, AnIdIsLookedUpAgainAfterTheRegistryChanged) {
    RenderCommandWriter first;
    first.appendPath(PATH);
    run(first);
    executor.registerResource(PATH, new RecordingPath(log, "replaced"));
    RenderCommandWriter second;
    second.appendPath(PATH).copyPath(PATH).appendPath(PATH);
    run(second);
    EXPECT_EQ(lines(), (Lines{"out.appendPath(path)", "out.appendPath(replaced)", "out.copyPath()",
                              "out.appendPath(copiedPath)"}));
}

TEST_F(ResourceRegistryTest, OneIdServesAsEveryKindItIs) {
    RenderCommandWriter writer;
    writer.shiftArea(IMAGE, 1, 1, 1, 1)
            .mask(IMAGE, 0, 0)
            .createGraphicsOutput(IMAGE, 40)
            .shiftArea(IMAGE, 2, 2, 2, 2);
    run(writer);
    EXPECT_EQ(lines(), (Lines{"image.shiftArea(1, 1, 1, 1)", "out.mask(image, 0, 0)",
                              "image.createGraphicsOutput()", "image.shiftArea(2, 2, 2, 2)"}));
}

TEST(ExecutorLifetime, DestroysEveryResourceWithoutFinishingIt) {
    CallLog log;
    {
        RecordingExecutor executor(log);
        executor.registerResource(1, new RecordingWindowSurface(log, "first"));
        executor.registerResource(2, new RecordingWindowSurface(log, "second"));
        executor.registerResource(3, new RecordingPlainResource(log, "plain"));
    }
    Lines lines = log.lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"first.destroyed()", "plain.destroyed()", "second.destroyed()"}));
}

TEST_F(ResourceRegistryTest, MetalWindowSurfaceThatCannotBeMadeIsNotRegistered) {
    executor.metalWindowSurfacesAvailable = false;
    RenderCommandWriter writer;
    writer.createMetalWindowSurface(40, 0x1000, 64, 64);
    EXPECT_THROW(run(writer), base::core::RuntimeException);
    EXPECT_EQ(executor.getWindowSurfaces().size(), 1u);
}

struct CreationCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> createAndUse;
    Lines expected;
};

class CreatedResourceTest : public ExecutorTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreatedResourceTest, IsRegisteredUnderTheNewId) {
    RenderCommandWriter writer;
    GetParam().createAndUse(writer);
    run(writer);
    EXPECT_EQ(lines(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Commands, CreatedResourceTest,
        ::testing::Values(
                CreationCase{"copyPath",
                             [](auto& w) { w.copyPath(40).appendPath(40); },
                             {"out.copyPath()", "out.appendPath(copiedPath)"}},
                CreationCase{"createOffScreenImage",
                             [](auto& w) { w.createOffScreenImage(40, 4, 3, 0).shiftArea(40, 1, 1, 1, 1); },
                             {"executor.createOffScreenImage(4, 3, 0)", "newImage.shiftArea(1, 1, 1, 1)"}},
                CreationCase{"createGraphicsOutput",
                             [](auto& w) { w.createGraphicsOutput(IMAGE, 40).setGraphicsOutput(40).paint(); },
                             {"image.createGraphicsOutput()", "imageOutput.paint()"}},
                CreationCase{"createLinearGradient",
                             [](auto& w) { w.createLinearGradient(40, 0, 0, 1, 1).setColorPattern(40); },
                             {"out.createLinearGradient(0, 0, 1, 1)", "out.setColorPattern(linearGradient)"}},
                CreationCase{
                        "createRadialGradient",
                        [](auto& w) { w.createRadialGradient(40, 0, 0, 1, 1, 1, 2).addColorStop(40, 1, 0); },
                        {"out.createRadialGradient(0, 0, 1, 1, 1, 2)",
                         "radialGradient.addColorStop(1, rgba(0, 0, 0, 0))"}},
                CreationCase{"createMeshPattern",
                             [](auto& w) { w.createMeshPattern(40).beginPatch(40); },
                             {"out.createMeshPattern()", "meshPattern.beginPatch()"}},
                CreationCase{
                        "createDamagedAreaOutput",
                        [](auto& w) {
                            w.createDamagedAreaOutput(DAMAGED, 40, 1, 2, 3, 4).setGraphicsOutput(40).clip();
                        },
                        {"damaged.createDamagedAreaOutput(1, 2, 3, 4)", "damagedOutput.clip()"}},
                CreationCase{"createOffScreenImageWithPixelData",
                             [](auto& w) {
                                 w.createOffScreenImageWithPixelData(40, 16, 1, 1, 4, 0).mask(40, 0, 0);
                             },
                             {"executor.createOffScreenImageWithPixelData(16, 1, 1, 4, 0)",
                              "out.mask(newImage, 0, 0)"}},
                CreationCase{"createMetalWindowSurface",
                             [](auto& w) {
                                 w.createMetalWindowSurface(40, 16, 8, 8).resizeWindowSurface(40, 9, 9);
                             },
                             {"executor.createMetalWindowSurface(16, 8, 8)",
                              "newWindow.resizeWindowSurface(9, 9)"}}),
        [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
