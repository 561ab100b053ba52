#include <Foundation/NSDictionary.h>
#include <Foundation/NSError.h>
#include <Foundation/NSException.h>
#include <Foundation/NSURL.h>

#include <cerrno>

#include "FileErrors.h"
#include "PropertyList.h"

namespace ns {

namespace {

void checkPair(const NSObject* key, const NSObject* object) {
    if (key == nullptr || object == nullptr) {
        throw Exception(NSInvalidArgumentException, "attempt to insert nil into a dictionary");
    }
}

}  // namespace

NSDictionary::~NSDictionary() {
    for (auto& [key, object] : mObjects) {
        key->release();
        object->release();
    }
}

NSDictionary* NSDictionary::dictionary() {
    return autoreleased(new NSDictionary());
}

NSDictionary* NSDictionary::dictionaryWithObjectsForKeys(
        std::initializer_list<std::pair<NSObject*, NSObject*>> keysAndObjects) {
    for (const auto& [key, object] : keysAndObjects) {
        checkPair(key, object);
    }
    auto* made = new NSDictionary();
    for (const auto& [key, object] : keysAndObjects) {
        made->setObjectForKey(object, key);
    }
    return autoreleased(made);
}

NSDictionary* NSDictionary::dictionaryWithContentsOfURL(NSURL* url, NSError** error) {
    if (url == nullptr || !url->isFileURL() || url->path() == nullptr) {
        if (error != nullptr) {
            *error = fileReadError(EINVAL);
        }
        return nullptr;
    }
    return dictionaryFromPropertyListFile(url->path()->UTF8String(), error);
}

NSUInteger NSDictionary::count() const {
    return mObjects.size();
}

NSObject* NSDictionary::objectForKey(const NSObject* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    auto found = mObjects.find(const_cast<NSObject*>(key));
    return found == mObjects.end() ? nullptr : found->second;
}

NSArray* NSDictionary::allKeys() const {
    NSMutableArray* keys = NSMutableArray::array();
    for (const auto& entry : mObjects) {
        keys->addObject(entry.first);
    }
    return keys;
}

void NSDictionary::setObjectForKey(NSObject* object, NSObject* key) {
    checkPair(key, object);
    auto found = mObjects.find(key);
    if (found != mObjects.end()) {
        NSObject* replaced = found->second;
        found->second = retained(object);
        replaced->release();
        return;
    }
    mObjects.emplace(retained(key), retained(object));
}

void NSDictionary::removeObjectForKey(const NSObject* key) {
    if (key == nullptr) {
        return;
    }
    auto found = mObjects.find(const_cast<NSObject*>(key));
    if (found == mObjects.end()) {
        return;
    }
    NSObject* removedKey = found->first;
    NSObject* removedObject = found->second;
    mObjects.erase(found);
    removedKey->release();
    removedObject->release();
}

NSMutableDictionary* NSMutableDictionary::dictionary() {
    return autoreleased(new NSMutableDictionary());
}

}  // namespace ns
