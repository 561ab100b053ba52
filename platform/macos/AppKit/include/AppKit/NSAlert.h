#pragma once

#include <Foundation/Foundation.h>

namespace ns {

enum class NSAlertStyle { Warning = 0, Informational = 1, Critical = 2 };

typedef NSInteger NSModalResponse;
inline constexpr NSModalResponse NSAlertFirstButtonReturn = 1000;

// A modal alert. No one can answer it here: runModal writes the alert to
// standard error, so that it reaches the application's log, records it for
// tests (standin/AppKitControl.h) and answers as if its first button was
// pressed.
class NS_STANDIN_EXPORT NSAlert : public NSObject {
public:
    static NSAlert* alloc();
    NSAlert* init();

    NSAlertStyle alertStyle() const { return mStyle; }
    void setAlertStyle(NSAlertStyle style) { mStyle = style; }
    NSString* messageText() const { return mMessageText.get(); }
    void setMessageText(NSString* text) { mMessageText = Ref<NSString>::retain(text); }

    NSModalResponse runModal();

private:
    NSAlert() = default;

    NSAlertStyle mStyle = NSAlertStyle::Warning;
    Ref<NSString> mMessageText = Ref<NSString>::retain(NSString::string());
};

}  // namespace ns
