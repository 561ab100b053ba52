// Rectangles of command 62 are gathered and drawn in one call on the output
// that was current when they were added.

#include <gtest/gtest.h>

#include <format>
#include "ExecutorFixture.h"
#include "base/core/Exceptions.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

class FillRectBatchTest : public ExecutorTest {
protected:
    // Adds rectangle i: [i i+1 i+2 i+3] in colour ff0000ii.
    static void addRectangle(RenderCommandWriter& writer, int i) {
        writer.addFillRect(static_cast<float>(i), static_cast<float>(i + 1), static_cast<float>(i + 2),
                           static_cast<float>(i + 3), 0xFF000000u + static_cast<uint32_t>(i));
    }
    static std::string rectangle(int i) {
        return std::format("[{} {} {} {} ff0000{:02x}]", i, i + 1, i + 2, i + 3, i);
    }
};

TEST_F(FillRectBatchTest, ARunIsOneCallInStreamOrderBeforeTheNextCommand) {
    RenderCommandWriter writer;
    std::string batch;
    for (int i = 0; i < 10; ++i) {
        addRectangle(writer, i);
        batch += (i > 0 ? ", " : "") + rectangle(i);
    }
    writer.fill();
    run(writer);
    EXPECT_EQ(lines(), (Lines{"out.fillRectangles([" + batch + "])", "out.fill()"}));
}

TEST_F(FillRectBatchTest, ARunAtTheEndIsDrawnAtTheEnd) {
    RenderCommandWriter writer;
    writer.save();
    for (int i = 0; i < 10; ++i) {
        addRectangle(writer, i);
    }
    run(writer);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1].substr(0, 24), "out.fillRectangles([[0 1");
}

TEST_F(FillRectBatchTest, EachRunGoesToTheOutputItWasGatheredFor) {
    RenderCommandWriter writer;
    addRectangle(writer, 1);
    addRectangle(writer, 2);
    writer.setGraphicsOutput(OTHER_OUT);
    addRectangle(writer, 3);
    writer.command(200);
    run(writer);
    EXPECT_EQ(lines(), (Lines{"out.fillRectangles([" + rectangle(1) + ", " + rectangle(2) + "])",
                              "otherOut.fillRectangles([" + rectangle(3) + "])"}));
}

TEST_F(FillRectBatchTest, RectanglesOfAFailedStreamAreDrawnByTheNextOne) {
    RenderCommandWriter failing;
    addRectangle(failing, 1);
    addRectangle(failing, 2);
    failing.byte(0).byte(0);  // half a command word
    EXPECT_THROW(run(failing.data(), 3), base::core::EOSException);
    EXPECT_EQ(lines(), Lines{});

    RenderCommandWriter next;
    addRectangle(next, 3);
    next.save();
    run(next);
    EXPECT_EQ(lines(),
              (Lines{"out.fillRectangles([" + rectangle(1) + ", " + rectangle(2) + ", " + rectangle(3) + "])",
                     "out.save()"}));
}

TEST_F(FillRectBatchTest, WithoutAnOutputTheRunIsDroppedAndTheStreamStops) {
    RenderCommandWriter deleting;
    deleting.deleteResource(OUT);
    addRectangle(deleting, 1);
    deleting.save();
    EXPECT_THROW(run(deleting), base::core::RuntimeException);

    // The next stream is not blocked by the rectangles that had nowhere to go.
    RenderCommandWriter next;
    next.setGraphicsOutput(OTHER_OUT).save();
    run(next);
    EXPECT_EQ(lines(), (Lines{"otherOut.save()"}));
}

}  // namespace
}  // namespace harlix::testing
