#pragma once

#include <Foundation/Foundation.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ns {

// Values of one item under their types, in the order they were set. A value
// is a string, data or a property list (an array, for file lists); a type
// declared without a value has none.
class NS_STANDIN_EXPORT NSPasteboardItem : public NSObject {
public:
    static NSPasteboardItem* alloc();
    NSPasteboardItem* init();

    bool setStringForType(NSString* string, NSString* type);
    bool setDataForType(NSData* data, NSString* type);
    bool setPropertyListForType(NSObject* propertyList, NSString* type);

    // Borrowed.
    NSArray* types() const;
    // A string, or data that is UTF-8 text; nil otherwise.
    NSString* stringForType(NSString* type) const;
    // Data, or a string as UTF-8; nil otherwise.
    NSData* dataForType(NSString* type) const;
    // A property list or a string; nil otherwise.
    NSObject* propertyListForType(NSString* type) const;

private:
    NSPasteboardItem() = default;

    friend class NSPasteboard;
    void setValue(NSString* type, NSObject* value);
    Ref<NSObject> valueFor(NSString* type) const;
    bool hasType(NSString* type) const;

    mutable std::mutex mLock;
    std::vector<std::pair<Ref<NSString>, Ref<NSObject>>> mValues;
};

// A named pasteboard shared by the applications of the machine; its change
// count grows with every clearContents and declareTypes. Safe on any thread.
class NS_STANDIN_EXPORT NSPasteboard : public NSObject {
public:
    // The pasteboard of that name, made on first use; it lives as long as the process.
    static NSPasteboard* pasteboardWithName(NSString* name);
    static NSPasteboard* generalPasteboard();

    NSString* name() const { return mName.get(); }
    NSInteger changeCount() const;

    // Empties the pasteboard; answers the new change count.
    NSInteger clearContents();
    // Empties the pasteboard and declares the types, without values, on one item.
    NSInteger declareTypes(NSArray* types, NSObject* owner);
    // Adds the items (NSPasteboardItem).
    bool writeObjects(NSArray* items);
    // On the first item, made when there is none.
    bool setStringForType(NSString* string, NSString* type);
    bool setDataForType(NSData* data, NSString* type);
    bool setPropertyListForType(NSObject* propertyList, NSString* type);

    // Every item's types, each type once, in order; nil when empty. Borrowed.
    NSArray* types() const;
    NSArray* pasteboardItems() const;
    // Of the first item that has the type; nil when none has.
    NSString* stringForType(NSString* type) const;
    NSData* dataForType(NSString* type) const;
    NSObject* propertyListForType(NSString* type) const;

private:
    explicit NSPasteboard(NSString* name);

    NSPasteboardItem* firstItemWithType(NSString* type) const;
    NSPasteboardItem* firstItem();

    friend struct PasteboardControl;

    const Ref<NSString> mName;
    mutable std::mutex mLock;
    NSInteger mChangeCount = 0;
    std::vector<Ref<NSPasteboardItem>> mItems;
    mutable std::function<void()> mChangeAfterTypesRead;
};

}  // namespace ns

NS_STANDIN_EXPORT extern ns::NSString* const NSPasteboardNameGeneral;
NS_STANDIN_EXPORT extern ns::NSString* const NSPasteboardNameDrag;
NS_STANDIN_EXPORT extern ns::NSString* const NSPasteboardTypeString;
NS_STANDIN_EXPORT extern ns::NSString* const NSPasteboardTypeFileURL;
NS_STANDIN_EXPORT extern ns::NSString* const NSFilenamesPboardType;
