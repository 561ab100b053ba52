#pragma once

#include <string>

#include "Foundation/NSDictionary.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"
#include "Foundation/Ref.h"

namespace ns {

// A folder of code and resources. The main bundle is that of the running
// executable: the application bundle X when the executable lies in
// X/Contents/MacOS, else the executable's folder. Its information dictionary
// is read from Contents/Info.plist (an XML property list); a bundle without
// one, or with one that cannot be read, has an empty dictionary and no
// identifier, as has one whose CFBundleIdentifier is not a string.
class NS_STANDIN_EXPORT NSBundle : public NSObject {
public:
    // Lives as long as the process.
    static NSBundle* mainBundle();
    // The bundle at the path (an application bundle when it has a Contents
    // folder), borrowed.
    static NSBundle* bundleWithPath(NSString* path);

    NSString* bundlePath() const;
    // CFBundleIdentifier; nil when the bundle has none.
    NSString* bundleIdentifier() const;
    // Contents/PlugIns of an application bundle, PlugIns of another folder.
    NSString* builtInPlugInsPath() const;
    // nil when the key has no value; borrowed.
    NSObject* objectForInfoDictionaryKey(NSString* key) const;
    // The stand-in has no translations: the value when it is not empty, else the key.
    NSString* localizedStringForKey(NSString* key, NSString* value, NSString* table) const;

private:
    NSBundle(std::string path, bool isApplicationBundle);

    std::string mPath;
    bool mIsApplicationBundle;
    Ref<NSDictionary> mInfo;
};

}  // namespace ns
