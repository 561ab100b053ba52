// Cursors by id: the system's, custom ones registered from image files, and
// the cursor of each drag operation.

#include <gtest/gtest.h>

#include <fstream>

#include "CursorImages.h"
#include "HXCursor.h"
#include "env/TemporaryDirectory.h"

namespace {

using harlix::testing::TemporaryDirectory;
using ns::NSCursor;

// The custom cursors are the process's: this one test registers them in order.
TEST(CursorTest, CustomCursorsAreReplacedOrAppendedAndOtherIdsRaise) {
    ns::NSAutoreleasePool pool;
    TemporaryDirectory folder;
    ns::NSString* small = ns::NSString::stringWithUTF8String(
            windowing_test::writePng(folder.path() + "/small.png", 16, 16).c_str());
    ns::NSString* large = ns::NSString::stringWithUTF8String(
            windowing_test::writePng(folder.path() + "/large.png", 24, 20).c_str());
    std::ofstream(folder.path() + "/not-an-image.png") << "text";
    ns::NSString* notAnImage =
            ns::NSString::stringWithUTF8String((folder.path() + "/not-an-image.png").c_str());

    EXPECT_EQ(HXCursor::cursorWithId(0), NSCursor::arrowCursor());
    EXPECT_EQ(HXCursor::cursorWithId(1), NSCursor::crosshairCursor());
    EXPECT_EQ(HXCursor::cursorWithId(2), NSCursor::arrowCursor());
    EXPECT_THROW(HXCursor::cursorWithId(3), ns::Exception);
    EXPECT_THROW(HXCursor::cursorWithId(-1), ns::Exception);

    HXCursor::registerCursorWithId(3, small, 1, 2);
    HXCursor::registerCursorWithId(4, large, 5, 6);
    HXCursor::registerCursorWithId(5, small, 7, 8);
    EXPECT_EQ(HXCursor::cursorWithId(4)->image()->size().width, 24);
    EXPECT_EQ(HXCursor::cursorWithId(4)->hotSpot().x, 5);
    EXPECT_EQ(HXCursor::cursorWithId(5)->hotSpot().y, 8);

    // Registering an id again replaces its cursor and moves no other id.
    HXCursor::registerCursorWithId(4, small, 9, 10);
    EXPECT_EQ(HXCursor::cursorWithId(4)->image()->size().width, 16);
    EXPECT_EQ(HXCursor::cursorWithId(4)->hotSpot().x, 9);
    EXPECT_EQ(HXCursor::cursorWithId(5)->hotSpot().x, 7);

    EXPECT_THROW(HXCursor::registerCursorWithId(7, small, 0, 0), ns::Exception);
    EXPECT_THROW(HXCursor::registerCursorWithId(2, small, 0, 0), ns::Exception);
    EXPECT_THROW(HXCursor::registerCursorWithId(6, notAnImage, 0, 0), ns::Exception);
    EXPECT_THROW(HXCursor::cursorWithId(6), ns::Exception);
}

struct DragCursor {
    NSUInteger operation;
    NSCursor* (*expected)();
};

TEST(CursorTest, DragOperationsShowTheirCursorsAndUnregisteredIdsTheArrow) {
    ns::NSAutoreleasePool pool;
    // At start, "not allowed" (none) and link name ids 18 and 17, which nobody registered.
    const DragCursor atStart[] = {{0, &NSCursor::arrowCursor},
                                  {1, &NSCursor::arrowCursor},
                                  {2, &NSCursor::arrowCursor},
                                  {16, &NSCursor::arrowCursor}};
    for (const DragCursor& row : atStart) {
        EXPECT_EQ(HXCursor::cursorForDragOperation(row.operation), row.expected()) << row.operation;
    }

    // Each operation shows the cursor of its own id: one at a time names the
    // crosshair (id 1), the others the arrow (id 0); combined operations
    // always show the arrow.
    struct OwnId {
        NSUInteger operation;
        int notAllowed, copy, move, link;
    };
    const OwnId rows[] = {{0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {2, 0, 0, 0, 1}, {16, 0, 0, 1, 0}};
    for (const OwnId& row : rows) {
        HXCursor::setDragAndDropCursorIds(row.notAllowed, row.copy, row.move, row.link);
        for (NSUInteger operation : {0u, 1u, 2u, 16u, 17u}) {
            EXPECT_EQ(HXCursor::cursorForDragOperation(operation),
                      operation == row.operation ? NSCursor::crosshairCursor() : NSCursor::arrowCursor())
                    << "crosshair for " << row.operation << ", asked for " << operation;
        }
    }
    HXCursor::setDragAndDropCursorIds(18, 2, 0, 17);
}

}  // namespace
