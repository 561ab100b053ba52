#include <Foundation/NSBundle.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "PropertyList.h"

namespace ns {

namespace {

std::string executablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// The application bundle that holds the executable in Contents/MacOS, if any.
std::optional<std::string> applicationBundleOf(const std::filesystem::path& executable) {
    const std::filesystem::path macos = executable.parent_path();
    const std::filesystem::path contents = macos.parent_path();
    if (macos.filename() == "MacOS" && contents.filename() == "Contents") {
        return contents.parent_path().string();
    }
    return std::nullopt;
}

}  // namespace

NSBundle::NSBundle(std::string path, bool isApplicationBundle)
    : mPath(std::move(path)), mIsApplicationBundle(isApplicationBundle) {
    NSAutoreleasePool pool;
    NSDictionary* info = dictionaryFromPropertyListFile(
            mPath + (isApplicationBundle ? "/Contents/Info.plist" : "/Info.plist"), nullptr);
    mInfo = Ref<NSDictionary>::retain(info != nullptr ? info : NSDictionary::dictionary());
}

NSBundle* NSBundle::mainBundle() {
    static NSBundle* bundle = [] {
        const std::filesystem::path executable = executablePath();
        std::optional<std::string> application = applicationBundleOf(executable);
        return application ? new NSBundle(*application, true)
                           : new NSBundle(executable.parent_path().string(), false);
    }();
    return bundle;
}

NSBundle* NSBundle::bundleWithPath(NSString* path) {
    const std::filesystem::path folder = path->UTF8String();
    const bool isApplication = std::filesystem::is_directory(folder / "Contents");
    return autoreleased(new NSBundle(folder.lexically_normal().string(), isApplication));
}

NSString* NSBundle::bundlePath() const {
    return NSString::stringWithUTF8String(mPath.c_str());
}

NSString* NSBundle::bundleIdentifier() const {
    return dynamic_cast<NSString*>(objectForInfoDictionaryKey(NSSTR("CFBundleIdentifier")));
}

NSString* NSBundle::builtInPlugInsPath() const {
    return NSString::stringWithUTF8String(
            (mPath + (mIsApplicationBundle ? "/Contents/PlugIns" : "/PlugIns")).c_str());
}

NSObject* NSBundle::objectForInfoDictionaryKey(NSString* key) const {
    return mInfo->objectForKey(key);
}

NSString* NSBundle::localizedStringForKey(NSString* key, NSString* value, NSString*) const {
    if (value != nullptr && value->length() > 0) {
        return value;
    }
    return key != nullptr ? key : NSString::string();
}

}  // namespace ns
