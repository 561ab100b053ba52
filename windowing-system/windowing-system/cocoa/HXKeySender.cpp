#include "HXKeySender.h"

#include <Carbon/Carbon.h>

#include "CocoaWindowJava.h"
#include "HXKeyboardInput.h"
#include "JavaNumbers.h"
#include "KeyboardLayouts.h"

namespace HXKeySender {

namespace {

struct JavaKey {
    jlong time;
    jint modifiers;
    jint mouseFlags;
    bool capsLock;
    jint keyCode;
    jint layoutKeyCode;
    jint usKeyCode;
};

JavaKey javaKeyOf(const KeyEvent& event) {
    TISInputSourceRef layout = TISCopyCurrentKeyboardLayoutInputSource();
    ns::NSString* layoutCharacters = getCharsForKeyAndLayout(event.keyCode, layout);
    if (layout != nullptr) {
        CFRelease(layout);
    }
    int layoutKeyCode = HXKeyboardInput::translateKeyCode(event.keyCode, layoutCharacters);
    if (layoutKeyCode == 0) {
        layoutKeyCode = HXKeyboardInput::translateKeyCode(event.keyCode, event.charactersIgnoringModifiers);
    }
    const unsigned short usKeyCode =
            getTranslatedUsKeyCode(event.keyCode, static_cast<unsigned short>(layoutKeyCode));
    return {javaNanoseconds(event.timeStamp),
            HXKeyboardInput::translateNativeModifier(event.modifierFlags),
            static_cast<jint>(event.mouseFlags),
            HXKeyboardInput::isCapsLockPressed(event.modifierFlags),
            event.keyCode,
            layoutKeyCode,
            usKeyCode};
}

}  // namespace

void sendKeyDown(JNIEnv* env, jobject window, const KeyEvent& event) {
    const JavaKey key = javaKeyOf(event);
    CocoaWindowJava::handleKeyPressedEvent(env, window, key.time, key.modifiers, key.mouseFlags, key.capsLock,
                                           key.keyCode, key.layoutKeyCode, key.usKeyCode, event.isRepeat);
}

void sendKeyUp(JNIEnv* env, jobject window, const KeyEvent& event) {
    const JavaKey key = javaKeyOf(event);
    CocoaWindowJava::handleKeyReleasedEvent(env, window, key.time, key.modifiers, key.mouseFlags,
                                            key.capsLock, key.keyCode, key.layoutKeyCode, key.usKeyCode);
}

}  // namespace HXKeySender
