#pragma once

#include <AppKit/NSImage.h>
#include <AppKit/NSPasteboard.h>
#include <Foundation/Foundation.h>

namespace ns {

// What a drop does with the dragged data; a drag offers and answers a mask
// of these.
typedef NSUInteger NSDragOperation;
enum : NSDragOperation {
    NSDragOperationNone = 0,
    NSDragOperationCopy = 1,
    NSDragOperationLink = 2,
    NSDragOperationGeneric = 4,
    NSDragOperationPrivate = 8,
    NSDragOperationMove = 16,
    NSDragOperationDelete = 32,
    NSDragOperationEvery = ~NSUInteger{0},
};

// Where a drag is over: a window of this application or not.
typedef NSInteger NSDraggingContext;
enum : NSDraggingContext {
    NSDraggingContextOutsideApplication = 0,
    NSDraggingContextWithinApplication = 1,
};

// One dragged thing: the pasteboard item it writes, and the frame and image
// that show it under the pointer.
class NS_STANDIN_EXPORT NSDraggingItem : public NSObject {
public:
    static NSDraggingItem* alloc();
    // Retains the item.
    NSDraggingItem* initWithPasteboardWriter(NSPasteboardItem* item);

    NSPasteboardItem* item() const { return mItem.get(); }
    NSRect draggingFrame() const { return mDraggingFrame; }
    // nil until set.
    NSImage* contents() const { return mContents.get(); }
    // The frame, in the coordinates of the view that starts the drag, and the
    // image drawn in it; the image is retained.
    void setDraggingFrame(NSRect frame, NSImage* contents);

private:
    NSDraggingItem() = default;

    Ref<NSPasteboardItem> mItem;
    NSRect mDraggingFrame{};
    Ref<NSImage> mContents;
};

class NSDraggingSession;

// The object that started a drag: each method stands for the selector of its
// name (draggingSession:...). AppKit calls them on the main thread.
class NS_STANDIN_EXPORT NSDraggingSource {
public:
    virtual NSDragOperation draggingSessionSourceOperationMaskForDraggingContext(
            NSDraggingSession* session, NSDraggingContext context) = 0;
    virtual void draggingSessionWillBeginAtPoint(NSDraggingSession*, NSPoint) {}
    virtual void draggingSessionMovedToPoint(NSDraggingSession*, NSPoint) {}
    virtual void draggingSessionEndedAtPointOperation(NSDraggingSession*, NSPoint, NSDragOperation) {}
    virtual bool ignoreModifierKeysForDraggingSession(NSDraggingSession*) { return false; }

protected:
    ~NSDraggingSource() = default;
};

// A drag under way, started by a view of this application. The items were
// written to the drag pasteboard when it began.
class NS_STANDIN_EXPORT NSDraggingSession : public NSObject {
public:
    NSPasteboard* draggingPasteboard() const;
    NSInteger draggingSequenceNumber() const { return mSequenceNumber; }
    // Borrowed: the NSDraggingItems, in order.
    NSArray* draggingItems() const { return mItems.get(); }
    // Not retained, as on the platform.
    NSDraggingSource* source() const { return mSource; }

private:
    NSDraggingSession(NSArray* items, NSDraggingSource* source, NSInteger sequenceNumber);

    const Ref<NSArray> mItems;
    NSDraggingSource* const mSource;
    const NSInteger mSequenceNumber;

    friend class NSView;
};

// What a drop target learns of a drag passing over it.
class NS_STANDIN_EXPORT NSDraggingInfo {
public:
    virtual NSInteger draggingSequenceNumber() const = 0;
    virtual NSPasteboard* draggingPasteboard() const = 0;
    // The pointer, in the coordinates of the target's window.
    virtual NSPoint draggingLocation() const = 0;
    virtual NSDragOperation draggingSourceOperationMask() const = 0;

protected:
    ~NSDraggingInfo() = default;
};

// A drop target: each method stands for the selector of its name and answers
// as an object that does not implement it would. AppKit calls them on the
// main thread while a drag passes over a window that registered one of the
// dragged types.
class NS_STANDIN_EXPORT NSDraggingDestination {
public:
    virtual NSDragOperation draggingEntered(NSDraggingInfo*) { return NSDragOperationNone; }
    virtual NSDragOperation draggingUpdated(NSDraggingInfo*) { return NSDragOperationNone; }
    virtual void draggingExited(NSDraggingInfo*) {}
    virtual void draggingEnded(NSDraggingInfo*) {}
    virtual bool prepareForDragOperation(NSDraggingInfo*) { return true; }
    virtual bool performDragOperation(NSDraggingInfo*) { return false; }
    virtual void concludeDragOperation(NSDraggingInfo*) {}
    virtual bool wantsPeriodicDraggingUpdates() { return true; }

protected:
    ~NSDraggingDestination() = default;
};

}  // namespace ns
