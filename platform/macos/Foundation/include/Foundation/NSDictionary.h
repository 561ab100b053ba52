#pragma once

#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "Foundation/NSArray.h"
#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

class NSError;
class NSURL;

// Objects under keys, each key and object retained while in the dictionary;
// keys are compared with isEqual. nil can be neither key nor object: it
// raises NSInvalidArgumentException.
class NS_STANDIN_EXPORT NSDictionary : public NSObject {
public:
    // New dictionaries, borrowed. A later pair replaces an earlier one with an
    // equal key.
    static NSDictionary* dictionary();
    static NSDictionary* dictionaryWithObjectsForKeys(
            std::initializer_list<std::pair<NSObject*, NSObject*>> keysAndObjects);
    // The dictionary that the XML property list in the file of the URL holds,
    // with every value in it, borrowed. nil when the file cannot be read (the
    // code NSFileReadNoSuchFileError when there is none) or holds no such
    // list (NSPropertyListReadCorruptError), told by error when given.
    static NSDictionary* dictionaryWithContentsOfURL(NSURL* url, NSError** error);

    NSUInteger count() const;
    // nil when there is none.
    NSObject* objectForKey(const NSObject* key) const;
    // In no particular order, borrowed.
    NSArray* allKeys() const;

protected:
    NSDictionary() = default;
    ~NSDictionary() override;

    void setObjectForKey(NSObject* object, NSObject* key);
    void removeObjectForKey(const NSObject* key);

private:
    struct KeyHash {
        std::size_t operator()(const NSObject* key) const { return key->hash(); }
    };
    struct KeyEqual {
        bool operator()(const NSObject* first, const NSObject* second) const {
            return first->isEqual(second);
        }
    };
    std::unordered_map<NSObject*, NSObject*, KeyHash, KeyEqual> mObjects;
};

class NS_STANDIN_EXPORT NSMutableDictionary : public NSDictionary {
public:
    // A new empty dictionary, borrowed.
    static NSMutableDictionary* dictionary();

    using NSDictionary::removeObjectForKey;
    using NSDictionary::setObjectForKey;
};

}  // namespace ns
