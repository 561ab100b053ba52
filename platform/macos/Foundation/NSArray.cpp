#include <Foundation/NSArray.h>
#include <Foundation/NSException.h>

#include <algorithm>
#include <string>

namespace ns {

NSArray::~NSArray() {
    for (NSObject* object : mObjects) {
        object->release();
    }
}

void NSArray::checkIndex(NSUInteger index, NSUInteger limit, const char* what) const {
    if (index >= limit) {
        throw Exception(NSRangeException, std::string(what) + ": index " + std::to_string(index) +
                                                  " beyond bounds of an array of " + std::to_string(count()));
    }
}

void NSArray::checkObject(const NSObject* object) {
    if (object == nullptr) {
        throw Exception(NSInvalidArgumentException, "attempt to insert nil object into an array");
    }
}

NSArray* NSArray::array() {
    return autoreleased(new NSArray());
}

NSArray* NSArray::arrayWithObjects(std::initializer_list<NSObject*> objects) {
    for (const NSObject* object : objects) {
        checkObject(object);
    }
    auto* made = new NSArray();
    for (NSObject* object : objects) {
        made->mObjects.push_back(retained(object));
    }
    return autoreleased(made);
}

NSArray* NSArray::arrayWithArray(const NSArray* array) {
    auto* made = new NSArray();
    for (NSObject* object : *array) {
        made->mObjects.push_back(retained(object));
    }
    return autoreleased(made);
}

NSUInteger NSArray::count() const {
    return mObjects.size();
}

NSObject* NSArray::objectAtIndex(NSUInteger index) const {
    checkIndex(index, count(), "objectAtIndex");
    return mObjects[index];
}

NSObject* NSArray::firstObject() const {
    return mObjects.empty() ? nullptr : mObjects.front();
}

bool NSArray::containsObject(const NSObject* object) const {
    return std::any_of(mObjects.begin(), mObjects.end(),
                       [object](const NSObject* element) { return element->isEqual(object); });
}

bool NSArray::isEqual(const NSObject* object) const {
    const auto* other = dynamic_cast<const NSArray*>(object);
    return other != nullptr &&
           std::equal(begin(), end(), other->begin(), other->end(),
                      [](const NSObject* first, const NSObject* second) { return first->isEqual(second); });
}

std::size_t NSArray::hash() const {
    return mObjects.size();
}

NSMutableArray* NSMutableArray::array() {
    return autoreleased(new NSMutableArray());
}

void NSMutableArray::addObject(NSObject* object) {
    insertObject(object, count());
}

void NSMutableArray::insertObject(NSObject* object, NSUInteger index) {
    checkObject(object);
    checkIndex(index, count() + 1, "insertObject:atIndex");
    mObjects.insert(mObjects.begin() + static_cast<std::ptrdiff_t>(index), retained(object));
}

void NSMutableArray::removeObjectAtIndex(NSUInteger index) {
    checkIndex(index, count(), "removeObjectAtIndex");
    NSObject* removed = mObjects[index];
    mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(index));
    removed->release();
}

void NSMutableArray::removeObject(const NSObject* object) {
    auto kept = std::stable_partition(mObjects.begin(), mObjects.end(), [object](const NSObject* element) {
        return !element->isEqual(object);
    });
    std::vector<NSObject*> removed(kept, mObjects.end());
    mObjects.erase(kept, mObjects.end());
    for (NSObject* element : removed) {
        element->release();
    }
}

void NSMutableArray::removeAllObjects() {
    std::vector<NSObject*> removed;
    removed.swap(mObjects);
    for (NSObject* element : removed) {
        element->release();
    }
}

}  // namespace ns
