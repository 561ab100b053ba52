#include <Foundation/NSUserDefaults.h>
#include <Foundation/NSValue.h>

namespace ns {

NSUserDefaults* NSUserDefaults::standardUserDefaults() {
    static auto* defaults = new NSUserDefaults();
    return defaults;
}

NSObject* NSUserDefaults::objectForKey(NSString* key) const {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mValues.find(key->UTF8String());
    return found == mValues.end() ? nullptr : autoreleased(retained(found->second.get()));
}

void NSUserDefaults::setObjectForKey(NSObject* value, NSString* key) {
    if (value == nullptr) {
        removeObjectForKey(key);
        return;
    }
    Ref<NSObject> replaced = Ref<NSObject>::retain(value);
    std::lock_guard<std::mutex> hold(mLock);
    std::swap(mValues[key->UTF8String()], replaced);
}

void NSUserDefaults::removeObjectForKey(NSString* key) {
    Ref<NSObject> removed;
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mValues.find(key->UTF8String());
    if (found != mValues.end()) {
        removed = std::move(found->second);
        mValues.erase(found);
    }
}

bool NSUserDefaults::boolForKey(NSString* key) const {
    auto* number = dynamic_cast<NSNumber*>(objectForKey(key));
    return number != nullptr && number->boolValue();
}

float NSUserDefaults::floatForKey(NSString* key) const {
    auto* number = dynamic_cast<NSNumber*>(objectForKey(key));
    return number != nullptr ? number->floatValue() : 0;
}

void NSUserDefaults::setBoolForKey(bool value, NSString* key) {
    setObjectForKey(NSNumber::numberWithBool(value), key);
}

NSDictionary* NSUserDefaults::dictionaryRepresentation() const {
    NSMutableDictionary* values = NSMutableDictionary::dictionary();
    std::lock_guard<std::mutex> hold(mLock);
    for (const auto& [key, value] : mValues) {
        values->setObjectForKey(value.get(), NSString::stringWithUTF8String(key.c_str()));
    }
    return values;
}

}  // namespace ns
