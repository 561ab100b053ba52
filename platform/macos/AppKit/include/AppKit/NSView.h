#pragma once

#include <AppKit/NSDragging.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSImage.h>
#include <Foundation/Foundation.h>

namespace ns {

class NSWindow;

// A rectangle of a window's content, with views inside it.
class NS_STANDIN_EXPORT NSView : public NSObject {
public:
    static NSView* alloc();
    // The frame in the superview's coordinates; the bounds are (0, 0) and the
    // frame's size.
    NSView* initWithFrame(NSRect frame);

    NSRect frame() const { return mFrame; }
    NSRect bounds() const { return mBounds; }
    void setBounds(NSRect bounds) { mBounds = bounds; }
    // The bounds keep their origin and take the size.
    void setFrameSize(NSSize size);

    // The window whose content view this is (not retained); nil for none.
    NSWindow* window() const { return mWindow; }
    void setWindow(NSWindow* window) { mWindow = window; }
    // Between the window's coordinates and the view's (the view is the
    // content view: the window's coordinates are its superview's).
    NSPoint convertPointFromWindow(NSPoint point) const;
    NSPoint convertPointToWindow(NSPoint point) const;
    // Between points and the backing pixels of the window's screen.
    NSPoint convertPointToBacking(NSPoint point) const;
    NSPoint convertPointFromBacking(NSPoint point) const;

    // Retains the view.
    void addSubview(NSView* view);
    // Borrowed.
    NSArray* subviews() const { return mSubviews.get(); }

    // A new view needs display until it has drawn (display).
    bool needsDisplay() const { return mNeedsDisplay; }
    void display() { mNeedsDisplay = false; }

    // Key events sent to the view (NSResponder's keyDown: and keyUp:); a
    // plain view ignores them.
    virtual void keyDown(NSEvent*) {}
    virtual void keyUp(NSEvent*) {}

    // Starts a drag of the items (NSDraggingItem): writes their pasteboard
    // items to the drag pasteboard and hands the session, borrowed, to the
    // control side (standin/AppKitControl.h), which plays AppKit's drag loop.
    // Raises NSInternalInconsistencyException, as AppKit does, for no items
    // or no event.
    NSDraggingSession* beginDraggingSessionWithItems(NSArray* items, NSEvent* event,
                                                     NSDraggingSource* source);

protected:
    NSView();

private:
    NSRect mFrame{};
    NSRect mBounds{};
    NSWindow* mWindow = nullptr;
    const Ref<NSMutableArray> mSubviews;
    bool mNeedsDisplay = true;
};

// A view that shows an image.
class NS_STANDIN_EXPORT NSImageView : public NSView {
public:
    static NSImageView* alloc();

    NSImage* image() const { return mImage.get(); }
    // Retains the image; nil shows none.
    void setImage(NSImage* image);

private:
    NSImageView() = default;

    Ref<NSImage> mImage;
};

}  // namespace ns
