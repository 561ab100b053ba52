#pragma once

#include <AppKit/NSColor.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSScreen.h>
#include <AppKit/NSView.h>
#include <Foundation/Foundation.h>

#include <atomic>

namespace ns {

typedef NSUInteger NSWindowStyleMask;
enum : NSWindowStyleMask {
    NSWindowStyleMaskBorderless = 0,
    NSWindowStyleMaskTitled = 1 << 0,
    NSWindowStyleMaskClosable = 1 << 1,
    NSWindowStyleMaskMiniaturizable = 1 << 2,
    NSWindowStyleMaskResizable = 1 << 3,
    NSWindowStyleMaskFullScreen = 1 << 14,
    NSWindowStyleMaskFullSizeContentView = 1 << 15,
};

// How the window takes part in Spaces and full screen.
typedef NSUInteger NSWindowCollectionBehavior;
enum : NSWindowCollectionBehavior {
    NSWindowCollectionBehaviorDefault = 0,
    NSWindowCollectionBehaviorFullScreenPrimary = 1 << 7,
    NSWindowCollectionBehaviorFullScreenAuxiliary = 1 << 8,
};

// Whether other processes may read or write the window's content.
typedef NSUInteger NSWindowSharingType;
enum : NSWindowSharingType {
    NSWindowSharingNone = 0,
    NSWindowSharingReadOnly = 1,
    NSWindowSharingReadWrite = 2,
};

typedef NSInteger NSWindowTitleVisibility;
enum : NSWindowTitleVisibility {
    NSWindowTitleVisible = 0,
    NSWindowTitleHidden = 1,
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
    NSStatusWindowLevel = 25,
    NSPopUpMenuWindowLevel = 101,
};

// Bit set while some of the window is visible on screen.
typedef NSUInteger NSWindowOcclusionState;
enum : NSWindowOcclusionState {
    NSWindowOcclusionStateVisible = 1 << 1,
};

class NSWindow;

// A window's delegate: each method stands for the selector of its name and
// answers as an object that does not implement it would. Notifications name
// the window as their object.
class NS_STANDIN_EXPORT NSWindowDelegate {
public:
    virtual bool windowShouldClose(NSWindow*) { return true; }
    virtual void windowWillClose(NSNotification*) {}
    virtual void windowDidMove(NSNotification*) {}
    virtual void windowDidResize(NSNotification*) {}
    // "NSBackingPropertyOldScaleFactorKey": the scale before, an NSNumber.
    virtual void windowDidChangeBackingProperties(NSNotification*) {}
    virtual void windowDidBecomeKey(NSNotification*) {}
    virtual void windowDidResignKey(NSNotification*) {}
    virtual void windowWillMiniaturize(NSNotification*) {}
    virtual void windowDidMiniaturize(NSNotification*) {}
    virtual void windowDidDeminiaturize(NSNotification*) {}
    virtual NSRect windowWillUseStandardFrame(NSWindow*, NSRect defaultFrame) { return defaultFrame; }
    virtual void windowDidChangeOcclusionState(NSNotification*) {}
    // "NSExposedRect": the rectangle laid bare, an NSValue.
    virtual void windowDidExpose(NSNotification*) {}
    virtual void windowDidEndLiveResize(NSNotification*) {}
    virtual void windowDidEnterFullScreen(NSNotification*) {}
    virtual void windowDidExitFullScreen(NSNotification*) {}

protected:
    ~NSWindowDelegate() = default;
};

// A window of the application. It is numbered when it is made and listed by
// the application (NSApplication::windows) from then until it goes.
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
    // With a screen, the content rectangle is relative to the screen's frame
    // origin. Raises NSInternalInconsistencyException when the window server
    // refuses the window (standin::appkit::failNextWindowInit).
    NSWindow* initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing,
                                  bool defer, NSScreen* screen);

    // Unique in the process, from 1 on.
    NSInteger windowNumber() const { return mWindowNumber; }
    bool isVisible() const { return mIsVisible.load(); }
    NSWindowStyleMask styleMask() const { return mStyleMask; }
    NSRect frame() const { return mFrame; }
    NSView* contentView() const { return mContentView.get(); }
    // Retains the view and sizes it to the content; nil leaves the window without one.
    void setContentView(NSView* view);
    NSView* firstResponder() const { return mFirstResponder; }
    // The view (not retained) receives the keys from now on.
    bool makeFirstResponder(NSView* view);

    // Not retained. Hears about moves, resizes, key changes, closing and
    // miniaturising as they happen.
    NSWindowDelegate* delegate() const { return mDelegate; }
    void setDelegate(NSWindowDelegate* delegate) { mDelegate = delegate; }

    // The screen that shares the largest area with the frame; nil when none does.
    NSScreen* screen() const;
    // The screen's, or 1 without a screen.
    CGFloat backingScaleFactor() const;
    NSRect convertRectToBacking(NSRect rect) const;
    NSRect convertRectFromBacking(NSRect rect) const;
    // From the window's coordinates to the screens'.
    NSRect convertRectToScreen(NSRect rect) const;

    // The stand-in draws no title bar: the content fills the frame.
    NSRect contentRectForFrameRect(NSRect frame) const { return frame; }
    NSRect frameRectForContentRect(NSRect content) const { return content; }
    // Tells the delegate that the window moved or resized, and it and the
    // content view that its scale changed when it lands on a screen of
    // another scale. The display flag changes nothing here.
    void setFrame(NSRect frame, bool display);
    void setFrameOrigin(NSPoint origin);
    void setFrameTopLeftPoint(NSPoint point);
    void setContentSize(NSSize size);
    // Moved down so that its top edge lies within the screen's visible frame;
    // unchanged without a screen.
    NSRect constrainFrameRectToScreen(NSRect frame, NSScreen* screen) const;
    NSSize contentMinSize() const { return mContentMinSize; }
    void setContentMinSize(NSSize size) { mContentMinSize = size; }
    // The largest float in each direction until one is set.
    NSSize contentMaxSize() const { return mContentMaxSize; }
    void setContentMaxSize(NSSize size) { mContentMaxSize = size; }

    // A borderless window cannot become key, any other can.
    virtual bool canBecomeKeyWindow() const;
    virtual bool canBecomeMainWindow() const { return canBecomeKeyWindow(); }
    bool isKeyWindow() const;
    // The key window before resigns, then this one becomes key (when it can).
    void makeKeyWindow();
    void makeKeyAndOrderFront(NSObject* sender);

    bool isMiniaturized() const { return mIsMiniaturized; }
    void miniaturize(NSObject* sender);
    void deminiaturize(NSObject* sender);
    // Toggles between the delegate's standard frame (the screen's visible
    // frame by default) and the frame before.
    virtual void zoom(NSObject* sender);
    void performZoom(NSObject* sender) { zoom(sender); }
    bool isZoomed() const { return mIsZoomed; }
    // The close button: closes the window unless its delegate refuses.
    void performClose(NSObject* sender);

    NSWindowCollectionBehavior collectionBehavior() const { return mCollectionBehavior; }
    void setCollectionBehavior(NSWindowCollectionBehavior behavior) { mCollectionBehavior = behavior; }
    NSWindowSharingType sharingType() const { return mSharingType; }
    void setSharingType(NSWindowSharingType type) { mSharingType = type; }
    bool acceptsMouseMovedEvents() const { return mAcceptsMouseMovedEvents; }
    void setAcceptsMouseMovedEvents(bool flag) { mAcceptsMouseMovedEvents = flag; }
    bool allowsConcurrentViewDrawing() const { return mAllowsConcurrentViewDrawing; }
    void setAllowsConcurrentViewDrawing(bool flag) { mAllowsConcurrentViewDrawing = flag; }
    bool preservesContentDuringLiveResize() const { return mPreservesContentDuringLiveResize; }
    void setPreservesContentDuringLiveResize(bool flag) { mPreservesContentDuringLiveResize = flag; }
    bool isMovableByWindowBackground() const { return mIsMovableByWindowBackground; }
    void setMovableByWindowBackground(bool flag) { mIsMovableByWindowBackground = flag; }
    bool titlebarAppearsTransparent() const { return mTitlebarAppearsTransparent; }
    void setTitlebarAppearsTransparent(bool flag) { mTitlebarAppearsTransparent = flag; }
    NSWindowTitleVisibility titleVisibility() const { return mTitleVisibility; }
    void setTitleVisibility(NSWindowTitleVisibility visibility) { mTitleVisibility = visibility; }
    // While the user drags a window edge (standin::appkit::beginLiveResize).
    bool inLiveResize() const { return mInLiveResize; }

    // The empty string until one is set; borrowed.
    NSString* title() const;
    // Keeps the string; nil is taken as the empty string.
    void setTitle(NSString* title);

    // Into full screen: the full-screen style bit is set and the frame fills
    // the window's screen (nothing happens without one); out of it: the bit
    // is cleared and the frame before comes back. The delegate hears of it
    // once the change is done.
    void toggleFullScreen(NSObject* sender);
    // Visible at start; the control side changes it
    // (standin::appkit::changeOcclusionState).
    NSWindowOcclusionState occlusionState() const { return mOcclusionState; }

    // Delivers the event: pointer events to the content view (a press into a
    // window that is not key makes it key first, and reaches the view only when
    // the view accepts the first mouse; a press on a view that can move the
    // window drags the window instead), entering, leaving and cursor updates
    // to the owners of the content view's tracking areas that ask for them,
    // moves when the window accepts them or a tracking area asks for them, and
    // key events and flag changes to the first responder.
    void sendEvent(NSEvent* event);
    // Moves the window with the pointer until the button is released; the
    // stand-in records the drag (standin/AppKitEvents.h).
    void performWindowDragWithEvent(NSEvent* event);
    // The pointer in the window's coordinates.
    NSPoint mouseLocationOutsideOfEventStream() const;

    // Shows the window in front of the others.
    void orderFront(NSObject* sender);
    void orderOut(NSObject* sender);
    // Tells the delegate that the window will close, orders it out, and
    // releases it when it is released when closed; the window stays listed
    // until it is freed.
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

    // The pasteboard types a drag must carry (one of them) for the window to
    // hear of it; copied. registeredDraggedTypes is borrowed, nil for none.
    void registerForDraggedTypes(NSArray* types);
    NSArray* registeredDraggedTypes() const { return mRegisteredDraggedTypes.get(); }

protected:
    NSWindow();
    ~NSWindow() override;

    bool mIsReleasedWhenClosed = true;

private:
    void notifyDelegate(void (NSWindowDelegate::*selector)(NSNotification*), const char* name,
                        NSDictionary* userInfo = nullptr);
    void sendMouseDown(NSEvent* event);
    // To the owners of the content view's tracking areas with one of the options.
    void sendToTrackingAreaOwners(NSEvent* event, NSTrackingAreaOptions options,
                                  void (NSResponder::*selector)(NSEvent*));

    friend struct WindowControl;

    const NSInteger mWindowNumber;
    std::atomic<bool> mIsVisible{false};
    NSWindowStyleMask mStyleMask = NSWindowStyleMaskBorderless;
    NSRect mFrame{};
    Ref<NSView> mContentView;
    NSView* mFirstResponder = nullptr;
    NSWindowDelegate* mDelegate = nullptr;
    NSSize mContentMinSize{};
    NSSize mContentMaxSize;
    bool mIsMiniaturized = false;
    bool mIsZoomed = false;
    NSRect mFrameBeforeZoom{};
    NSWindowCollectionBehavior mCollectionBehavior = NSWindowCollectionBehaviorDefault;
    NSWindowSharingType mSharingType = NSWindowSharingReadOnly;
    bool mAcceptsMouseMovedEvents = false;
    bool mAllowsConcurrentViewDrawing = false;
    bool mPreservesContentDuringLiveResize = true;
    bool mIsMovableByWindowBackground = false;
    bool mTitlebarAppearsTransparent = false;
    NSWindowTitleVisibility mTitleVisibility = NSWindowTitleVisible;
    bool mCanHide = true;
    bool mIsMovable = true;
    bool mHasShadow = true;
    bool mIsOpaque = true;
    NSWindowLevel mLevel = NSNormalWindowLevel;
    Ref<NSColor> mBackgroundColor;
    bool mInLiveResize = false;
    Ref<NSString> mTitle;
    NSRect mFrameBeforeFullScreen{};
    NSWindowOcclusionState mOcclusionState = NSWindowOcclusionStateVisible;
    Ref<NSArray> mRegisteredDraggedTypes;
};

// A panel: a window that is not released when closed, and that can float
// above the ordinary windows.
class NS_STANDIN_EXPORT NSPanel : public NSWindow {
public:
    static NSPanel* alloc();

    bool isFloatingPanel() const { return level() == NSFloatingWindowLevel; }
    // The floating level, or the normal one.
    void setFloatingPanel(bool flag) { setLevel(flag ? NSFloatingWindowLevel : NSNormalWindowLevel); }

protected:
    NSPanel() { mIsReleasedWhenClosed = false; }
};

}  // namespace ns
