#include <AppKit/NSPasteboard.h>

#include <algorithm>
#include <map>
#include <string>

ns::NSString* const NSPasteboardNameGeneral = NSSTR("Apple CFPasteboard general");
ns::NSString* const NSPasteboardNameDrag = NSSTR("Apple CFPasteboard drag");
ns::NSString* const NSPasteboardTypeString = NSSTR("public.utf8-plain-text");
ns::NSString* const NSPasteboardTypeFileURL = NSSTR("public.file-url");
ns::NSString* const NSFilenamesPboardType = NSSTR("NSFilenamesPboardType");

namespace ns {

NSPasteboardItem* NSPasteboardItem::alloc() {
    return new NSPasteboardItem();
}

NSPasteboardItem* NSPasteboardItem::init() {
    return this;
}

void NSPasteboardItem::setValue(NSString* type, NSObject* value) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = std::find_if(mValues.begin(), mValues.end(),
                              [type](const auto& held) { return held.first->isEqual(type); });
    if (found != mValues.end()) {
        found->second = Ref<NSObject>::retain(value);
    } else {
        mValues.emplace_back(Ref<NSString>::retain(type), Ref<NSObject>::retain(value));
    }
}

Ref<NSObject> NSPasteboardItem::valueFor(NSString* type) const {
    std::lock_guard<std::mutex> hold(mLock);
    for (const auto& [heldType, value] : mValues) {
        if (heldType->isEqual(type)) {
            return value;
        }
    }
    return nullptr;
}

bool NSPasteboardItem::hasType(NSString* type) const {
    std::lock_guard<std::mutex> hold(mLock);
    return std::any_of(mValues.begin(), mValues.end(),
                       [type](const auto& held) { return held.first->isEqual(type); });
}

bool NSPasteboardItem::setStringForType(NSString* string, NSString* type) {
    setValue(type, string);
    return true;
}

bool NSPasteboardItem::setDataForType(NSData* data, NSString* type) {
    setValue(type, data);
    return true;
}

bool NSPasteboardItem::setPropertyListForType(NSObject* propertyList, NSString* type) {
    setValue(type, propertyList);
    return true;
}

NSArray* NSPasteboardItem::types() const {
    NSMutableArray* types = NSMutableArray::array();
    std::lock_guard<std::mutex> hold(mLock);
    for (const auto& held : mValues) {
        types->addObject(held.first.get());
    }
    return types;
}

NSString* NSPasteboardItem::stringForType(NSString* type) const {
    Ref<NSObject> value = valueFor(type);
    if (auto* string = dynamic_cast<NSString*>(value.get())) {
        return autoreleased(retained(string));
    }
    if (auto* data = dynamic_cast<NSData*>(value.get())) {
        const std::string text(static_cast<const char*>(data->bytes()), data->length());
        return text.find('\0') == std::string::npos ? NSString::stringWithUTF8String(text.c_str()) : nullptr;
    }
    return nullptr;
}

NSData* NSPasteboardItem::dataForType(NSString* type) const {
    Ref<NSObject> value = valueFor(type);
    if (auto* data = dynamic_cast<NSData*>(value.get())) {
        return autoreleased(retained(data));
    }
    if (auto* string = dynamic_cast<NSString*>(value.get())) {
        const char* text = string->UTF8String();
        return NSData::dataWithBytes(text, std::char_traits<char>::length(text));
    }
    return nullptr;
}

NSObject* NSPasteboardItem::propertyListForType(NSString* type) const {
    Ref<NSObject> value = valueFor(type);
    return dynamic_cast<NSData*>(value.get()) != nullptr ? nullptr : autoreleased(retained(value.get()));
}

NSPasteboard::NSPasteboard(NSString* name) : mName(Ref<NSString>::retain(name)) {}

NSPasteboard* NSPasteboard::pasteboardWithName(NSString* name) {
    struct Boards {
        std::mutex lock;
        std::map<std::string, NSPasteboard*> byName;
    };
    static auto* boards = new Boards();
    std::lock_guard<std::mutex> hold(boards->lock);
    NSPasteboard*& board = boards->byName[name->UTF8String()];
    if (board == nullptr) {
        board = new NSPasteboard(name);
    }
    return board;
}

NSPasteboard* NSPasteboard::generalPasteboard() {
    return pasteboardWithName(NSPasteboardNameGeneral);
}

NSInteger NSPasteboard::changeCount() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mChangeCount;
}

NSInteger NSPasteboard::clearContents() {
    std::vector<Ref<NSPasteboardItem>> cleared;
    std::lock_guard<std::mutex> hold(mLock);
    cleared.swap(mItems);
    return ++mChangeCount;
}

NSInteger NSPasteboard::declareTypes(NSArray* types, NSObject*) {
    auto item = Ref<NSPasteboardItem>::adopt(NSPasteboardItem::alloc()->init());
    for (NSObject* type : *types) {
        item->setValue(static_cast<NSString*>(type), nullptr);
    }
    std::vector<Ref<NSPasteboardItem>> cleared;
    std::lock_guard<std::mutex> hold(mLock);
    cleared.swap(mItems);
    mItems.push_back(item);
    return ++mChangeCount;
}

bool NSPasteboard::writeObjects(NSArray* items) {
    std::lock_guard<std::mutex> hold(mLock);
    for (NSObject* item : *items) {
        mItems.push_back(Ref<NSPasteboardItem>::retain(static_cast<NSPasteboardItem*>(item)));
    }
    return true;
}

NSPasteboardItem* NSPasteboard::firstItem() {
    std::lock_guard<std::mutex> hold(mLock);
    if (mItems.empty()) {
        mItems.push_back(Ref<NSPasteboardItem>::adopt(NSPasteboardItem::alloc()->init()));
    }
    return mItems.front().get();
}

bool NSPasteboard::setStringForType(NSString* string, NSString* type) {
    return firstItem()->setStringForType(string, type);
}

bool NSPasteboard::setDataForType(NSData* data, NSString* type) {
    return firstItem()->setDataForType(data, type);
}

bool NSPasteboard::setPropertyListForType(NSObject* propertyList, NSString* type) {
    return firstItem()->setPropertyListForType(propertyList, type);
}

NSArray* NSPasteboard::types() const {
    NSMutableArray* types = NSMutableArray::array();
    for (NSObject* item : *pasteboardItems()) {
        for (NSObject* type : *static_cast<NSPasteboardItem*>(item)->types()) {
            if (!types->containsObject(type)) {
                types->addObject(type);
            }
        }
    }
    std::function<void()> change;
    {
        std::lock_guard<std::mutex> hold(mLock);
        change = std::exchange(mChangeAfterTypesRead, nullptr);
    }
    if (change) {
        change();
    }
    return types->count() == 0 ? nullptr : types;
}

NSArray* NSPasteboard::pasteboardItems() const {
    NSMutableArray* items = NSMutableArray::array();
    std::lock_guard<std::mutex> hold(mLock);
    for (const Ref<NSPasteboardItem>& item : mItems) {
        items->addObject(item.get());
    }
    return items;
}

NSPasteboardItem* NSPasteboard::firstItemWithType(NSString* type) const {
    for (NSObject* item : *pasteboardItems()) {
        if (static_cast<NSPasteboardItem*>(item)->hasType(type)) {
            return static_cast<NSPasteboardItem*>(item);
        }
    }
    return nullptr;
}

NSString* NSPasteboard::stringForType(NSString* type) const {
    NSPasteboardItem* item = firstItemWithType(type);
    return item == nullptr ? nullptr : item->stringForType(type);
}

NSData* NSPasteboard::dataForType(NSString* type) const {
    NSPasteboardItem* item = firstItemWithType(type);
    return item == nullptr ? nullptr : item->dataForType(type);
}

NSObject* NSPasteboard::propertyListForType(NSString* type) const {
    NSPasteboardItem* item = firstItemWithType(type);
    return item == nullptr ? nullptr : item->propertyListForType(type);
}

}  // namespace ns
