#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

#include <atomic>
#include <cstdint>

#include "CocoaWindowDragJava.h"
#include "HXJavaWindow.h"

// The AppKit window behind every Java top-level window: a titled application
// or dialog window, or a borderless popup (menus, tool tips). Java asks for it
// in global pixels (HXScreen); it reports its geometry and state changes back
// to its Java handle in global pixels. It is its own delegate. Main thread
// only, unless a method says otherwise.
class HXWindow final : public ns::NSWindow,
                       public ns::NSWindowDelegate,
                       public ns::NSDraggingSource,
                       public ns::NSDraggingDestination,
                       public HXJavaWindow {
public:
    static constexpr ns::NSWindowStyleMask borderlessStyleMask() { return ns::NSWindowStyleMaskBorderless; }
    static constexpr ns::NSWindowStyleMask titledStyleMask() {
        return ns::NSWindowStyleMaskTitled | ns::NSWindowStyleMaskClosable |
               ns::NSWindowStyleMaskMiniaturizable | ns::NSWindowStyleMaskResizable |
               ns::NSWindowStyleMaskFullSizeContentView;
    }
    // For a title bar that Java draws itself.
    static constexpr ns::NSWindowStyleMask borderlessTitledStyleMask() {
        return ns::NSWindowStyleMaskClosable | ns::NSWindowStyleMaskMiniaturizable |
               ns::NSWindowStyleMaskResizable;
    }

    // A window around the view for the rectangle in global pixels, owned by
    // the window of that number (0: none). Once AppKit has made it, the
    // window takes a global reference to the Java handle, which hears the
    // screen's parameters through `env` before this returns, and the real
    // geometry when it differs from the request. The window is released when
    // it is closed. When AppKit refuses the window, its NSException goes on
    // and nothing is left of the window.
    static HXWindow* createTitledWindow(jobject javaWindow, JNIEnv* env, std::uint64_t ownerWindowId, jint x,
                                        jint y, jint width, jint height, ns::NSView* view,
                                        bool hasCustomTitlebar);
    static HXWindow* createPopupWindow(jobject javaWindow, JNIEnv* env, jint x, jint y, jint width,
                                       jint height, ns::NSView* view);

    // From now on nothing reaches Java; the global reference is deleted and
    // the window closed on the main thread, where the events read it. Any
    // thread; once is enough, later calls do nothing.
    void dispose();

    void activateWindowAndApp();
    // The frame's top-left corner to a point in global pixels.
    void moveInPixels(NSPoint point);
    // The content to a size in pixels, keeping the frame's top-left corner.
    void resizeInPixels(NSSize size);
    // The content to a rectangle in global pixels.
    void updateBoundsInPixels(NSRect rect);
    // Backing pixels; Java's negative ints arrive as huge values: no limit.
    void setSizeHints(std::uint64_t minWidth, std::uint64_t minHeight, std::uint64_t maxWidth,
                      std::uint64_t maxHeight);

    // Through the window's screen; a zero rectangle without one.
    NSRect convertRectToGlobalPixels(NSRect rect) const;
    NSRect convertRectFromGlobalPixels(NSRect rect) const;
    NSRect contentRect() const { return contentRectForFrameRect(frame()); }
    CGFloat screenScaleFactor() const;
    // A point of the window to content pixels (origin at the content's
    // top-left corner, y down).
    NSPoint convertEventLocationBackingStore(NSPoint point) const;
    // A point of AppKit's screen space to global pixels.
    static NSPoint convertEventScreenLocationBackingStore(NSPoint point);

    jobject javaWindow() const override { return mIsDisposed.load() ? nullptr : mJavaWindow; }
    bool isPopup() const { return mIsPopup; }
    bool isFullScreenWindow() const { return (styleMask() & ns::NSWindowStyleMaskFullScreen) != 0; }
    // nil without an owner, or when the owner is gone.
    ns::NSWindow* ownerWindow() const;
    // The windows this one owns, directly or through a chain of owners, in
    // the application's order; nil when there are none or this one is owned.
    ns::NSArray* ownedWindows() const;

    bool canBecomeKeyWindow() const override { return !mIsPopup; }
    bool canBecomeMainWindow() const override { return !mIsPopup; }
    void zoom(ns::NSObject* sender) override;

    // The delegate.
    bool windowShouldClose(ns::NSWindow* sender) override;
    void windowWillClose(ns::NSNotification* notification) override;
    void windowDidMove(ns::NSNotification* notification) override;
    void windowDidResize(ns::NSNotification* notification) override;
    void windowDidChangeBackingProperties(ns::NSNotification* notification) override;
    void windowDidBecomeKey(ns::NSNotification* notification) override;
    void windowDidResignKey(ns::NSNotification* notification) override;
    void windowWillMiniaturize(ns::NSNotification* notification) override;
    void windowDidMiniaturize(ns::NSNotification* notification) override;
    void windowDidDeminiaturize(ns::NSNotification* notification) override;

    // ---- Full screen, occlusion, exposure and the end of a live resize.
    void windowDidChangeOcclusionState(ns::NSNotification* notification) override;
    void windowDidExpose(ns::NSNotification* notification) override;
    void windowDidEndLiveResize(ns::NSNotification* notification) override;
    // A black 1x1 window at the status level shows while the window is in
    // full screen.
    void windowDidEnterFullScreen(ns::NSNotification* notification) override;
    void windowDidExitFullScreen(ns::NSNotification* notification) override;

    // ---- The cursor while this window manages it (the content view asks
    // for it on cursor updates and when the pointer enters or leaves).
    bool isMouseCursorVisible() const { return mIsMouseCursorVisible; }
    ns::NSCursor* currentMouseCursor() const { return mCurrentMouseCursor.get(); }
    // A drag over the window shows its own cursor meanwhile.
    bool isDraggingOver() const { return static_cast<bool>(mLastMouseCursorBeforeDragging); }
    void setIsMouseCursorVisible(bool visible);
    void setCurrentMouseCursor(ns::NSCursor* cursor);
    // Shows the window's cursor, and shows or hides the pointer as the
    // window wants it.
    void updateCursor();

private:
    HXWindow(std::uint64_t ownerWindowId, bool isPopup);
    // The view carries one reference that Java was handed for it: the window
    // releases it with itself.
    ~HXWindow() override;

    // A new window of the kind, made by AppKit for the content rectangle
    // (points, relative to the screen's origin with a screen).
    static HXWindow* made(std::uint64_t ownerWindowId, bool isPopup, bool hasCustomTitlebar,
                          NSRect contentRect, ns::NSScreen* screen);
    // Takes the reference to the Java handle and sets the window up around the view.
    void setUp(JNIEnv* env, jobject javaWindow, ns::NSView* view);
    // Java hears the screen, and the real geometry when it differs from the request.
    void reportCreation(JNIEnv* env, ns::NSScreen* screen, NSRect requested);
    // The content rectangle in global pixels.
    NSRect contentRectInGlobalPixels() const;
    void reportMoved(JNIEnv* env, jobject java);

    jobject mJavaWindow = nullptr;
    std::atomic<bool> mIsDisposed{false};
    const std::uint64_t mOwnerWindowId;
    const bool mIsPopup;
    // Nothing sets it to false: a resize also reports the position.
    const bool mWantsMovedNotificationDuringResize = true;
    ns::NSView* mView = nullptr;

    // ---- Full screen and cursor state.
    // While the window is in full screen.
    ns::Ref<ns::NSWindow> mDummyFullScreenOverlayWindow;
    bool mIsMouseCursorVisible = true;
    // Retained: Java may register another cursor under the id of this one.
    ns::Ref<ns::NSCursor> mCurrentMouseCursor = ns::Ref<ns::NSCursor>::retain(ns::NSCursor::arrowCursor());
    // The cursor to restore when a drag that hovers the window leaves or
    // ends; nil while none hovers it.
    ns::Ref<ns::NSCursor> mLastMouseCursorBeforeDragging;

    // ---- Drag and drop (HXWindowDragging.cpp). Every window is a drag source and
    // a drop target; all of it runs on the main thread, inside AppKit's drag loop.
public:
    // The pasteboard types every window takes drops of, in the order they
    // are registered: 29 system types, then HXInternalPboardType.
    static ns::NSArray* draggedTypes();

    // Drags of file URLs (paths), of texts, or of the application's own
    // content, one item each, started from the content view with the event
    // being handled. No items, or no event being handled, starts nothing.
    void startFileDragAndDrop(ns::NSArray* paths);
    void startTextDragAndDrop(ns::NSArray* texts);
    void startInternalDragAndDrop();

    // The source's side: Java hears where a drag it started goes and how it
    // ended; it may do anything within the application, only copy outside.
    ns::NSDragOperation draggingSessionSourceOperationMaskForDraggingContext(
            ns::NSDraggingSession* session, ns::NSDraggingContext context) override;
    void draggingSessionWillBeginAtPoint(ns::NSDraggingSession* session, NSPoint screenPoint) override;
    void draggingSessionMovedToPoint(ns::NSDraggingSession* session, NSPoint screenPoint) override;
    void draggingSessionEndedAtPointOperation(ns::NSDraggingSession* session, NSPoint screenPoint,
                                              ns::NSDragOperation operation) override;
    bool ignoreModifierKeysForDraggingSession(ns::NSDraggingSession*) override { return true; }

    // The target's side: Java decides the operation and whether the drop
    // happens; the window shows the operation's cursor while a drag is over
    // it. A disposed window refuses every drop.
    ns::NSDragOperation draggingEntered(ns::NSDraggingInfo* info) override;
    ns::NSDragOperation draggingUpdated(ns::NSDraggingInfo* info) override;
    void draggingExited(ns::NSDraggingInfo* info) override;
    void draggingEnded(ns::NSDraggingInfo* info) override;
    bool prepareForDragOperation(ns::NSDraggingInfo* info) override;
    bool performDragOperation(ns::NSDraggingInfo* info) override;
    void concludeDragOperation(ns::NSDraggingInfo* info) override;
    bool wantsPeriodicDraggingUpdates() override { return false; }

    // AppKit's drag loop holds back the key events: the event being handled
    // and the queued key presses and releases go to the content view, each
    // once, oldest first. Other events stay queued.
    void processQueuedKeyEvents(ns::NSObject* unused);
    void processQueuedKeyEvent(ns::NSEvent* event);

    // A drag that this window started is under way.
    bool isPerformingDragAndDrop() const { return mIsPerformingDragAndDrop; }

private:
    void beginDraggingWithItems(ns::NSArray* pasteboardItems);
    // The drag's state as Java numbers it, read now.
    CocoaWindowDragJava::DropState dropState(ns::NSDraggingInfo* info) const;
    // Shows the operation's drag cursor, keeping the window's own the first time.
    void showDragCursor(ns::NSDragOperation operation);
    void restoreCursorBeforeDragging();

    bool mIsPerformingDragAndDrop = false;
    // Seconds.
    double mTimeOfLastKeyEventDuringDragAndDrop = 0;
};
