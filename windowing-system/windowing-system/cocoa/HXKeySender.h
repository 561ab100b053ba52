#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

// Sends a key press or release to a Java window handle with the key codes
// that Java expects: the native code, the code of the key's character in the
// current keyboard layout (else of the given characters without modifiers)
// and the code the key has in the English layout. On the main thread, with
// the environment given.
namespace HXKeySender {

struct KeyEvent {
    unsigned short keyCode = 0;
    bool isRepeat = false;
    NSUInteger modifierFlags = 0;
    // Passed to Java as they are.
    NSUInteger mouseFlags = 0;
    ns::NSString* charactersIgnoringModifiers = nullptr;
    // Seconds.
    double timeStamp = 0;
};

void sendKeyDown(JNIEnv* env, jobject window, const KeyEvent& event);
void sendKeyUp(JNIEnv* env, jobject window, const KeyEvent& event);

}  // namespace HXKeySender
