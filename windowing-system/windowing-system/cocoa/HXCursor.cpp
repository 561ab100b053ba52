#include "HXCursor.h"

#include <atomic>
#include <mutex>
#include <string>

#include "DragOperations.h"

using ns::NSCursor;

namespace HXCursor {

namespace {

constexpr int FIRST_CUSTOM_CURSOR_ID = 3;

struct CustomCursors {
    std::mutex lock;
    ns::Ref<ns::NSMutableArray> cursors = ns::Ref<ns::NSMutableArray>::retain(ns::NSMutableArray::array());
};

CustomCursors& customCursors() {
    static auto* cursors = new CustomCursors();
    return *cursors;
}

// The drag cursor ids; 17 and 18 name custom cursors that Java registers.
std::atomic<int> DRAG_NOT_ALLOWED_CURSOR_ID{18};
std::atomic<int> COPY_CURSOR_ID{2};
std::atomic<int> MOVE_CURSOR_ID{0};
std::atomic<int> LINK_CURSOR_ID{17};

[[noreturn]] void raiseNoCursor(int id) {
    throw ns::Exception(NSRangeException, "no mouse cursor with id " + std::to_string(id));
}

// nil for an id that names no cursor.
NSCursor* findCursor(int id) {
    switch (id) {
        case 0:
        case 2:
            return NSCursor::arrowCursor();
        case 1:
            return NSCursor::crosshairCursor();
        default:
            break;
    }
    if (id < FIRST_CUSTOM_CURSOR_ID) {
        return nullptr;
    }
    CustomCursors& custom = customCursors();
    std::lock_guard<std::mutex> hold(custom.lock);
    const auto index = static_cast<NSUInteger>(id - FIRST_CUSTOM_CURSOR_ID);
    return index < custom.cursors->count()
                   ? ns::autoreleased(
                             ns::retained(static_cast<NSCursor*>(custom.cursors->objectAtIndex(index))))
                   : nullptr;
}

}  // namespace

void registerCursorWithId(int id, ns::NSString* resourcePath, int hotSpotX, int hotSpotY) {
    if (id < FIRST_CUSTOM_CURSOR_ID) {
        raiseNoCursor(id);
    }
    auto image = ns::Ref<ns::NSImage>::adopt(ns::NSImage::alloc()->initWithContentsOfFile(resourcePath));
    if (!image) {
        throw ns::Exception(NSInvalidArgumentException,
                            std::string("cannot read a cursor image from ") +
                                    (resourcePath == nullptr ? "nil" : resourcePath->UTF8String()));
    }
    auto cursor = ns::Ref<NSCursor>::adopt(
            NSCursor::alloc()->initWithImage(image.get(), NSMakePoint(hotSpotX, hotSpotY)));
    CustomCursors& custom = customCursors();
    std::lock_guard<std::mutex> hold(custom.lock);
    const auto index = static_cast<NSUInteger>(id - FIRST_CUSTOM_CURSOR_ID);
    if (index < custom.cursors->count()) {
        custom.cursors->removeObjectAtIndex(index);
    } else if (index > custom.cursors->count()) {
        raiseNoCursor(id);
    }
    custom.cursors->insertObject(cursor.get(), index);
}

NSCursor* cursorWithId(int id) {
    NSCursor* cursor = findCursor(id);
    if (cursor == nullptr) {
        raiseNoCursor(id);
    }
    return cursor;
}

void setDragAndDropCursorIds(int notAllowedId, int copyId, int moveId, int linkId) {
    DRAG_NOT_ALLOWED_CURSOR_ID.store(notAllowedId);
    COPY_CURSOR_ID.store(copyId);
    MOVE_CURSOR_ID.store(moveId);
    LINK_CURSOR_ID.store(linkId);
}

NSCursor* cursorForDragOperation(NSUInteger operation) {
    int id;
    switch (operation) {
        case DragOperations::NONE:
            id = DRAG_NOT_ALLOWED_CURSOR_ID.load();
            break;
        case DragOperations::COPY:
            id = COPY_CURSOR_ID.load();
            break;
        case DragOperations::LINK:
            id = LINK_CURSOR_ID.load();
            break;
        case DragOperations::MOVE:
            id = MOVE_CURSOR_ID.load();
            break;
        default:
            return NSCursor::arrowCursor();
    }
    NSCursor* cursor = findCursor(id);
    return cursor != nullptr ? cursor : NSCursor::arrowCursor();
}

}  // namespace HXCursor
