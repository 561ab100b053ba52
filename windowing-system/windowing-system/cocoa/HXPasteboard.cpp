#include "HXPasteboard.h"

#include "CocoaDisplayJava.h"
#include "HXApplication.h"

using ns::NSPasteboard;
using ns::NSPasteboardItem;
using ns::NSString;

ns::NSString* const HXInternalPboardType = NSSTR("com.harlix.internal");

namespace HXPasteboard {

namespace {

// The general pasteboard's change count at the last poll.
NSInteger previousPasteboardChangeCount = 0;

}  // namespace

NSPasteboard* chosenPasteboard(bool drag) {
    return NSPasteboard::pasteboardWithName(drag ? NSPasteboardNameDrag : NSPasteboardNameGeneral);
}

void setToInternalFormat(NSPasteboard* pasteboard) {
    pasteboard->declareTypes(ns::NSArray::arrayWithObjects({HXInternalPboardType}), HXSharedApplication);
}

NSPasteboardItem* createInternalPasteboardItem() {
    return createPasteboardItemWithText(NSString::string(), HXInternalPboardType);
}

NSPasteboardItem* createPasteboardItemWithData(ns::NSData* data, NSString* type) {
    NSPasteboardItem* item = ns::autoreleased(NSPasteboardItem::alloc()->init());
    item->setDataForType(data, type);
    return item;
}

NSPasteboardItem* createPasteboardItemWithText(NSString* text, NSString* type) {
    NSPasteboardItem* item = ns::autoreleased(NSPasteboardItem::alloc()->init());
    item->setStringForType(text, type);
    return item;
}

void copyDataToClipboard(NSPasteboard* pasteboard, ns::NSData* data, NSString* type) {
    pasteboard->writeObjects(ns::NSArray::arrayWithObjects({createPasteboardItemWithData(data, type)}));
}

void copyTextToClipboard(NSPasteboard* pasteboard, NSString* text, NSString* type) {
    pasteboard->setStringForType(text, type);
}

void pollGeneralPasteboard(JNIEnv* env, jobject javaDisplay) {
    NSPasteboard* pasteboard = NSPasteboard::generalPasteboard();
    // The count before the types: a change between the two reads then shows
    // in the next poll, where the other way round it would be taken as seen.
    const NSInteger changeCount = pasteboard->changeCount();
    if (changeCount == previousPasteboardChangeCount) {
        return;
    }
    previousPasteboardChangeCount = changeCount;
    ns::NSArray* types = pasteboard->types();
    if (types == nullptr || types->count() == 0 || types->containsObject(HXInternalPboardType)) {
        return;
    }
    CocoaDisplayJava::handleUpdateClipboardEvent(env, javaDisplay, pasteboard->name(), types);
}

void forgetPolledChangeCount() {
    previousPasteboardChangeCount = 0;
}

}  // namespace HXPasteboard
