#include <JavaNativeFoundation/JNFString.h>
#include <standin/JavaNativeFoundationControl.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<bool> failJavaString{false};

// NewString, or as it fails for want of memory when a test asked for that.
jstring newJavaString(JNIEnv* env, const std::vector<unichar>& units) {
    if (failJavaString.exchange(false)) {
        jclass outOfMemory = env->FindClass("java/lang/OutOfMemoryError");
        if (outOfMemory == nullptr) {
            // The failed lookup must not pass for the failure asked for.
            env->ExceptionClear();
            return nullptr;
        }
        env->ThrowNew(outOfMemory, "Java heap space");
        env->DeleteLocalRef(outOfMemory);
        return nullptr;
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace

void standin::jnf::failNextJavaString() {
    failJavaString.store(true);
}

jstring JNFNSToJavaString(JNIEnv* env, ns::NSString* string) {
    if (string == nullptr) {
        return nullptr;
    }
    std::vector<unichar> units(string->length());
    string->getCharacters(units.data(), NSMakeRange(0, units.size()));
    jstring made = newJavaString(env, units);
    if (made == nullptr) {
        throw ns::JNFException("cannot make a Java string");
    }
    return made;
}

ns::NSString* JNFJavaToNSString(JNIEnv* env, jstring string) {
    if (string == nullptr) {
        return nullptr;
    }
    const jsize length = env->GetStringLength(string);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(string, 0, length, units.data());
    return ns::NSString::stringWithCharacters(units.data(), units.size());
}

jstring JNFNormalizedJavaStringForPath(JNIEnv* env, ns::NSString* path) {
    return JNFNSToJavaString(env, path);
}
