#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

// What a window of the windowing system tells about its Java side; the
// system's own windows (HXWindow) implement it.
class HXJavaWindow {
public:
    // The global reference to the window's Java handle; null once the window
    // has been disposed.
    virtual jobject javaWindow() const = 0;

protected:
    ~HXJavaWindow() = default;
};

// The Java handle of the window; null for a window that is not the system's
// own or has been disposed, and for nil.
inline jobject javaWindowOf(ns::NSWindow* window) {
    const auto* javaWindow = dynamic_cast<const HXJavaWindow*>(window);
    return javaWindow == nullptr ? nullptr : javaWindow->javaWindow();
}
