#pragma once

#include <map>
#include <mutex>
#include <string>

#include "Foundation/NSDictionary.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"
#include "Foundation/Ref.h"

namespace ns {

// The user's settings. The stand-in keeps them in memory for the process;
// tests set and clear them (standin/FoundationControl.h).
class NS_STANDIN_EXPORT NSUserDefaults : public NSObject {
public:
    // Lives as long as the process.
    static NSUserDefaults* standardUserDefaults();

    // nil when the key has no value; borrowed.
    NSObject* objectForKey(NSString* key) const;
    // nil removes the value.
    void setObjectForKey(NSObject* value, NSString* key);
    void removeObjectForKey(NSString* key);

    // A number's value; false and 0 when the value is missing or not a number.
    bool boolForKey(NSString* key) const;
    float floatForKey(NSString* key) const;
    void setBoolForKey(bool value, NSString* key);

    // Every key and its value, borrowed.
    NSDictionary* dictionaryRepresentation() const;

private:
    NSUserDefaults() = default;

    mutable std::mutex mLock;
    std::map<std::string, Ref<NSObject>> mValues;
};

}  // namespace ns
