#pragma once

#include <AppKit/NSColor.h>
#include <AppKit/NSView.h>
#include <Foundation/Foundation.h>

#include <atomic>

namespace ns {

typedef NSUInteger NSWindowStyleMask;
enum : NSWindowStyleMask {
    NSWindowStyleMaskBorderless = 0,
};

// How the window's content is kept; only buffered windows remain.
typedef NSUInteger NSBackingStoreType;
enum : NSBackingStoreType {
    NSBackingStoreBuffered = 2,
};

// Windows of a higher level stay in front of those of a lower one.
typedef NSInteger NSWindowLevel;
enum : NSWindowLevel {
    NSNormalWindowLevel = 0,
    NSFloatingWindowLevel = 3,
};

// A window of the application. It is numbered when it is made and listed by
// the application (NSApplication::orderedWindows) from then until it goes.
class NS_STANDIN_EXPORT NSWindow : public NSObject {
public:
    static NSWindow* alloc();
    // A window of a zero content rectangle.
    NSWindow* init();
    // The frame equals the content rectangle (in points, AppKit's
    // coordinates); a plain content view of its size. The backing and the
    // deferral change nothing here.
    NSWindow* initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing,
                                  bool defer);

    // Unique in the process, from 1 on.
    NSInteger windowNumber() const { return mWindowNumber; }
    bool isVisible() const { return mIsVisible.load(); }
    NSWindowStyleMask styleMask() const { return mStyleMask; }
    NSRect frame() const { return mFrame; }
    NSView* contentView() const { return mContentView.get(); }

    // Shows the window in front of the others.
    void orderFront(NSObject* sender);
    void orderOut(NSObject* sender);
    // Orders the window out, and releases it when it is released when closed;
    // the window stays listed until it is freed.
    void close();
    // Moves the window to the middle of the first screen's visible frame.
    void center();

    // YES for windows, NO for panels, at start.
    bool isReleasedWhenClosed() const { return mIsReleasedWhenClosed; }
    void setReleasedWhenClosed(bool flag) { mIsReleasedWhenClosed = flag; }
    bool canHide() const { return mCanHide; }
    void setCanHide(bool flag) { mCanHide = flag; }
    bool isMovable() const { return mIsMovable; }
    void setMovable(bool flag) { mIsMovable = flag; }
    bool hasShadow() const { return mHasShadow; }
    void setHasShadow(bool flag) { mHasShadow = flag; }
    bool isOpaque() const { return mIsOpaque; }
    void setOpaque(bool flag) { mIsOpaque = flag; }
    NSWindowLevel level() const { return mLevel; }
    void setLevel(NSWindowLevel level) { mLevel = level; }
    // nil until one is set.
    NSColor* backgroundColor() const { return mBackgroundColor.get(); }
    void setBackgroundColor(NSColor* color);

protected:
    NSWindow();
    ~NSWindow() override;

    bool mIsReleasedWhenClosed = true;

private:
    const NSInteger mWindowNumber;
    std::atomic<bool> mIsVisible{false};
    NSWindowStyleMask mStyleMask = NSWindowStyleMaskBorderless;
    NSRect mFrame{};
    Ref<NSView> mContentView;
    bool mCanHide = true;
    bool mIsMovable = true;
    bool mHasShadow = true;
    bool mIsOpaque = true;
    NSWindowLevel mLevel = NSNormalWindowLevel;
    Ref<NSColor> mBackgroundColor;
};

// A panel: a window that is not released when closed, and that can float
// above the ordinary windows.
class NS_STANDIN_EXPORT NSPanel : public NSWindow {
public:
    static NSPanel* alloc();

    bool isFloatingPanel() const { return level() == NSFloatingWindowLevel; }
    // The floating level, or the normal one.
    void setFloatingPanel(bool flag) { setLevel(flag ? NSFloatingWindowLevel : NSNormalWindowLevel); }

private:
    NSPanel() { mIsReleasedWhenClosed = false; }
};

}  // namespace ns
