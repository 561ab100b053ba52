// Key events of plug-in windows that other processes show for this
// application, and their closing, as distributed notifications.

#include <optional>

#include "HXDisplay.h"
#include "HXJavaWindow.h"
#include "HXKeySender.h"

using ns::NSNotification;
using ns::Ref;

namespace {

ns::NSString* const PLUGIN_WINDOW_KEY_DOWN = NSSTR("HarlixPluginWindowKeyDown");
ns::NSString* const PLUGIN_WINDOW_KEY_UP = NSSTR("HarlixPluginWindowKeyUp");
ns::NSString* const PLUGIN_WINDOW_WILL_CLOSE = NSSTR("HarlixPluginWindowWillClose");

// A field of another process's user info: absent (nil, read as the platform
// reads nil) or of the expected class; anything else makes the whole
// notification malformed.
class UserInfo {
public:
    explicit UserInfo(ns::NSDictionary* userInfo) : mUserInfo(userInfo) {}

    template <typename T>
    T* field(const char* key) {
        ns::NSObject* value = mUserInfo == nullptr
                                      ? nullptr
                                      : mUserInfo->objectForKey(ns::NSString::stringWithUTF8String(key));
        if (value != nullptr && !value->isKindOfClass<T>()) {
            mIsMalformed = true;
            return nullptr;
        }
        return static_cast<T*>(value);
    }

    NSInteger integerField(const char* key) {
        ns::NSNumber* number = field<ns::NSNumber>(key);
        return number == nullptr ? 0 : number->integerValue();
    }

    bool isMalformed() const { return mIsMalformed; }

private:
    ns::NSDictionary* mUserInfo;
    bool mIsMalformed = false;
};

struct PluginKeyEvent {
    jobject javaWindow;
    HXKeySender::KeyEvent key;
};

// The key event of the notification and the Java handle of the window it
// names; nothing when it names no window of this application, a disposed
// one, or is malformed.
std::optional<PluginKeyEvent> pluginKeyEventOf(NSNotification* notification) {
    UserInfo userInfo(notification->userInfo());
    ns::NSNumber* windowId = userInfo.field<ns::NSNumber>("windowId");
    ns::NSNumber* isRepeat = userInfo.field<ns::NSNumber>("isARepeat");
    ns::NSNumber* timeStamp = userInfo.field<ns::NSNumber>("timeStamp");
    HXKeySender::KeyEvent key{
            .keyCode = static_cast<unsigned short>(userInfo.integerField("keyCode")),
            .isRepeat = isRepeat != nullptr && isRepeat->boolValue(),
            .modifierFlags = static_cast<NSUInteger>(userInfo.integerField("modifierFlags")),
            .mouseFlags = static_cast<NSUInteger>(userInfo.integerField("pressedMouseButtons")),
            .charactersIgnoringModifiers = userInfo.field<ns::NSString>("charactersIgnoringModifiers"),
            .timeStamp = timeStamp == nullptr ? 0.0 : timeStamp->doubleValue(),
    };
    if (windowId == nullptr || userInfo.isMalformed()) {
        return std::nullopt;
    }
    ns::NSWindow* window = NSApp->windowWithWindowNumber(windowId->integerValue());
    jobject javaWindow = window == nullptr ? nullptr : javaWindowOf(window);
    if (javaWindow == nullptr) {
        return std::nullopt;
    }
    return PluginKeyEvent{javaWindow, key};
}

// Sends the key event of each well-formed notification to its window.
ns::NSNotificationCenter::Observation forwardingTo(void (*send)(JNIEnv*, jobject,
                                                                const HXKeySender::KeyEvent&)) {
    return [send](NSNotification* notification) {
        if (std::optional<PluginKeyEvent> event = pluginKeyEventOf(notification)) {
            send(HXDisplay::javaEnv(), event->javaWindow, event->key);
        }
    };
}

void removeObserverToken(Ref<ns::NSObject>& token) {
    if (Ref<ns::NSObject> removed = std::exchange(token, nullptr)) {
        ns::NSDistributedNotificationCenter::defaultCenter()->removeObserver(removed.get());
    }
}

}  // namespace

void HXDisplay::registerPluginKeyNotifications() {
    ns::NSDistributedNotificationCenter* center = ns::NSDistributedNotificationCenter::defaultCenter();
    mPluginKeyDownObserver = Ref<ns::NSObject>::retain(center->addObserverForName(
            PLUGIN_WINDOW_KEY_DOWN, nullptr, forwardingTo(HXKeySender::sendKeyDown)));
    mPluginKeyUpObserver = Ref<ns::NSObject>::retain(
            center->addObserverForName(PLUGIN_WINDOW_KEY_UP, nullptr, forwardingTo(HXKeySender::sendKeyUp)));
    mPluginWindowWillCloseObserver = Ref<ns::NSObject>::retain(
            center->addObserverForName(PLUGIN_WINDOW_WILL_CLOSE, nullptr,
                                       [](NSNotification*) { NSApp->activateIgnoringOtherApps(true); }));
}

void HXDisplay::removeObservers() {
    removeObserverToken(mPluginKeyDownObserver);
    removeObserverToken(mPluginKeyUpObserver);
    removeObserverToken(mPluginWindowWillCloseObserver);
    ns::NSWorkspace::sharedWorkspace()->notificationCenter()->removeObserver(this);
}
