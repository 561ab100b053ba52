#pragma once

#include <initializer_list>
#include <vector>

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

// An ordered list of objects, each retained while in the list. nil cannot be
// an element: adding it raises NSInvalidArgumentException.
class NS_STANDIN_EXPORT NSArray : public NSObject {
public:
    // New arrays, borrowed.
    static NSArray* array();
    static NSArray* arrayWithObjects(std::initializer_list<NSObject*> objects);
    static NSArray* arrayWithArray(const NSArray* array);

    NSUInteger count() const;
    // Raises NSRangeException for an index past the end.
    NSObject* objectAtIndex(NSUInteger index) const;
    // nil for an empty array.
    NSObject* firstObject() const;
    bool containsObject(const NSObject* object) const;

    // Fast enumeration: for (NSObject* object : *array).
    NSObject* const* begin() const { return mObjects.data(); }
    NSObject* const* end() const { return mObjects.data() + mObjects.size(); }

    // Arrays of equal objects in the same order are equal.
    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

protected:
    NSArray() = default;
    ~NSArray() override;

    void checkIndex(NSUInteger index, NSUInteger limit, const char* what) const;
    static void checkObject(const NSObject* object);

    std::vector<NSObject*> mObjects;
};

class NS_STANDIN_EXPORT NSMutableArray : public NSArray {
public:
    // A new empty array, borrowed.
    static NSMutableArray* array();

    void addObject(NSObject* object);
    // An index from 0 to count; raises NSRangeException beyond.
    void insertObject(NSObject* object, NSUInteger index);
    void removeObjectAtIndex(NSUInteger index);
    // Removes every element equal to the object.
    void removeObject(const NSObject* object);
    void removeAllObjects();
};

}  // namespace ns
