#pragma once

#include <AppKit/NSImage.h>
#include <AppKit/NSResponder.h>
#include <AppKit/NSTrackingArea.h>
#include <Foundation/Foundation.h>
#include <QuartzCore/CALayer.h>

namespace ns {

class NSWindow;

// How a layer-backed view's layer is redrawn; the stand-in only keeps it.
typedef NSInteger NSViewLayerContentsRedrawPolicy;
enum : NSViewLayerContentsRedrawPolicy {
    NSViewLayerContentsRedrawNever = 0,
    NSViewLayerContentsRedrawOnSetNeedsDisplay = 1,
    NSViewLayerContentsRedrawDuringViewResize = 2,
    NSViewLayerContentsRedrawBeforeViewResize = 3,
};

// Where a layer's content sits when it does not fill the view.
typedef NSInteger NSViewLayerContentsPlacement;
enum : NSViewLayerContentsPlacement {
    NSViewLayerContentsPlacementScaleAxesIndependently = 0,
    NSViewLayerContentsPlacementTopLeft = 11,
};

// A rectangle of a window's content, with views inside it.
class NS_STANDIN_EXPORT NSView : public NSResponder {
public:
    static NSView* alloc();
    // The frame in the superview's coordinates; the bounds are (0, 0) and the
    // frame's size.
    NSView* initWithFrame(NSRect frame);

    NSRect frame() const { return mFrame; }
    NSRect bounds() const { return mBounds; }
    void setBounds(NSRect bounds) { mBounds = bounds; }
    // The bounds keep their origin and take the size.
    virtual void setFrameSize(NSSize size);

    // The window whose content view this is (not retained); nil for none.
    NSWindow* window() const { return mWindow; }
    // Then viewDidMoveToWindow.
    void setWindow(NSWindow* window);
    virtual void viewDidMoveToWindow() {}
    // The window's scale changed.
    virtual void viewDidChangeBackingProperties() {}

    virtual bool isFlipped() const { return false; }
    virtual bool isOpaque() const { return false; }
    // Whether a click into an inactive window also reaches the view.
    virtual bool acceptsFirstMouse(NSEvent*) { return false; }
    // Whether a press in the view moves a window that is movable by its background.
    virtual bool mouseDownCanMoveWindow() const { return isOpaque(); }

    // A layer-backed view makes its layer (makeBackingLayer) when it starts
    // wanting one, and keeps it for its life.
    bool wantsLayer() const { return mWantsLayer; }
    void setWantsLayer(bool flag);
    // Borrowed; nil for a view without a layer.
    CALayer* layer() const { return mLayer.get(); }
    // A new layer, borrowed.
    virtual CALayer* makeBackingLayer();
    NSViewLayerContentsRedrawPolicy layerContentsRedrawPolicy() const { return mLayerContentsRedrawPolicy; }
    void setLayerContentsRedrawPolicy(NSViewLayerContentsRedrawPolicy policy) {
        mLayerContentsRedrawPolicy = policy;
    }
    NSViewLayerContentsPlacement layerContentsPlacement() const { return mLayerContentsPlacement; }
    void setLayerContentsPlacement(NSViewLayerContentsPlacement placement) {
        mLayerContentsPlacement = placement;
    }

    // Retained by the view; borrowed.
    NSArray* trackingAreas() const { return mTrackingAreas.get(); }
    void addTrackingArea(NSTrackingArea* area);
    void removeTrackingArea(NSTrackingArea* area);
    // Sent when the view's visible rectangle may have changed.
    virtual void updateTrackingAreas() {}
    // Between the window's coordinates and the view's (the view is the
    // content view: the window's coordinates are its superview's).
    NSPoint convertPointFromWindow(NSPoint point) const;
    NSPoint convertPointToWindow(NSPoint point) const;
    // Between points and the backing pixels of the window's screen.
    NSPoint convertPointToBacking(NSPoint point) const;
    NSPoint convertPointFromBacking(NSPoint point) const;
    NSRect convertRectToBacking(NSRect rect) const;
    NSRect convertRectFromBacking(NSRect rect) const;

    // Retains the view.
    void addSubview(NSView* view);
    // Borrowed.
    NSArray* subviews() const { return mSubviews.get(); }

    // A new view needs display until it has drawn (display).
    bool needsDisplay() const { return mNeedsDisplay; }
    void display() { mNeedsDisplay = false; }

protected:
    NSView();

private:
    NSRect mFrame{};
    NSRect mBounds{};
    NSWindow* mWindow = nullptr;
    const Ref<NSMutableArray> mSubviews;
    const Ref<NSMutableArray> mTrackingAreas;
    bool mWantsLayer = false;
    Ref<CALayer> mLayer;
    NSViewLayerContentsRedrawPolicy mLayerContentsRedrawPolicy = NSViewLayerContentsRedrawOnSetNeedsDisplay;
    NSViewLayerContentsPlacement mLayerContentsPlacement = NSViewLayerContentsPlacementScaleAxesIndependently;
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
