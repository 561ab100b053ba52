#include <AppKit/NSDragging.h>
#include <AppKit/NSView.h>

#include "InputRecord.h"

namespace ns {

NSDraggingItem* NSDraggingItem::alloc() {
    return new NSDraggingItem();
}

NSDraggingItem* NSDraggingItem::initWithPasteboardWriter(NSPasteboardItem* item) {
    mItem = Ref<NSPasteboardItem>::retain(item);
    return this;
}

void NSDraggingItem::setDraggingFrame(NSRect frame, NSImage* contents) {
    mDraggingFrame = frame;
    mContents = Ref<NSImage>::retain(contents);
}

NSDraggingSession::NSDraggingSession(NSArray* items, NSDraggingSource* source, NSInteger sequenceNumber)
    : mItems(Ref<NSArray>::retain(NSArray::arrayWithArray(items))),
      mSource(source),
      mSequenceNumber(sequenceNumber) {}

NSPasteboard* NSDraggingSession::draggingPasteboard() const {
    return NSPasteboard::pasteboardWithName(NSPasteboardNameDrag);
}

NSDraggingSession* NSView::beginDraggingSessionWithItems(NSArray* items, NSEvent* event,
                                                         NSDraggingSource* source) {
    if (items == nullptr || items->count() == 0) {
        throw Exception(NSInternalInconsistencyException, "a dragging session needs at least one item");
    }
    if (event == nullptr) {
        throw Exception(NSInternalInconsistencyException, "a dragging session needs an event");
    }
    NSPasteboard* pasteboard = NSPasteboard::pasteboardWithName(NSPasteboardNameDrag);
    pasteboard->clearContents();
    Ref<NSMutableArray> writers = Ref<NSMutableArray>::retain(NSMutableArray::array());
    for (NSObject* item : *items) {
        writers->addObject(static_cast<NSDraggingItem*>(item)->item());
    }
    pasteboard->writeObjects(writers.get());
    auto* session = new NSDraggingSession(items, source, inputRecord().nextDragSequenceNumber());
    inputRecord().addDraggingSession(session);
    return autoreleased(session);
}

}  // namespace ns
