#pragma once

#include <AppKit/AppKit.h>
#include <Metal/Metal.h>
#include <QuartzCore/QuartzCore.h>
#include <jni.h>

#include <cstdint>

#include "CocoaPointerJava.h"

class HXWindow;

// The content view of every window of the windowing system. It is backed by a
// CAMetalLayer on the graphics library's Metal device, which Java draws into
// through the render-command executor: AppKit never draws in it. It turns
// pointer events into calls on the window's Java handle, keeps the layer's
// drawable size in pixels in step with the view, and holds the caption areas:
// rectangles in which a left-button press drags the window instead of
// reaching Java. Main thread only.
class HXView final : public ns::NSView, public ns::CALayerDelegate {
public:
    // Button numbers of the pointer events.
    static constexpr std::uint64_t NO_BUTTON = 0;
    static constexpr std::uint64_t LEFT_BUTTON = 1;
    static constexpr std::uint64_t OTHER_BUTTON = 2;
    static constexpr std::uint64_t RIGHT_BUTTON = 3;

    static HXView* alloc();
    // The frame in points; the layer is made on the device (not retained)
    // with the pixel format.
    HXView* initWithFrame(NSRect frame, ns::MTLDevice* device, std::uint64_t pixelFormat);
    void configureMetal(ns::MTLDevice* device, std::uint64_t pixelFormat);
    ns::CALayer* makeBackingLayer() override;

    // nil when the view is in no window of the windowing system.
    HXWindow* topLevelWindow() const;
    // The window's Java handle; null without one.
    jobject javaWindow() const;

    // "captionId" (NSNumber) and "area" (NSValue rectangle in content
    // pixels: origin at the top-left corner of the content, y down).
    void addOrUpdateCaptionArea(ns::NSDictionary* captionArea);
    void removeCaptionArea(ns::NSNumber* captionId);
    // Whether the event lies in a caption area.
    bool wantsPerformWindowDragWithEvent(ns::NSEvent* event) const;

    bool isFlipped() const override { return false; }
    bool isOpaque() const override { return false; }
    bool acceptsFirstResponder() const override { return true; }
    // The first click into an inactive window reaches Java.
    bool acceptsFirstMouse(ns::NSEvent*) override { return true; }
    bool mouseDownCanMoveWindow() const override { return false; }
    bool preservesContentDuringLiveResize() const { return true; }
    // Java draws the layer.
    void displayLayer(ns::CALayer*) override {}

    void updateTrackingAreas() override;
    void viewDidMoveToWindow() override;
    void setFrameSize(NSSize size) override;
    void viewDidChangeBackingProperties() override;

    void mouseEntered(ns::NSEvent* event) override;
    void mouseExited(ns::NSEvent* event) override;
    void mouseMoved(ns::NSEvent* event) override;
    void mouseDown(ns::NSEvent* event) override;
    void mouseDragged(ns::NSEvent* event) override;
    void mouseUp(ns::NSEvent* event) override;
    void rightMouseDown(ns::NSEvent* event) override;
    void rightMouseDragged(ns::NSEvent* event) override;
    void rightMouseUp(ns::NSEvent* event) override;
    void otherMouseDown(ns::NSEvent* event) override;
    void otherMouseDragged(ns::NSEvent* event) override;
    void otherMouseUp(ns::NSEvent* event) override;
    void scrollWheel(ns::NSEvent* event) override;
    void flagsChanged(ns::NSEvent* event) override;
    void beginGestureWithEvent(ns::NSEvent* event) override;
    void endGestureWithEvent(ns::NSEvent* event) override;
    void magnifyWithEvent(ns::NSEvent* event) override;
    void smartMagnifyWithEvent(ns::NSEvent* event) override;
    void rotateWithEvent(ns::NSEvent* event) override;
    void swipeWithEvent(ns::NSEvent* event) override;
    void pressureChangeWithEvent(ns::NSEvent* event) override;

    // Keyboard and text input.
    // Offers the event to the input method first; YES when it consumed it.
    bool dispatchTextInputEvent(ns::NSEvent* event);

private:
    HXView() = default;
    ~HXView() override;

    void mouseMoved(ns::NSEvent* event, std::uint64_t button);
    void mouseDown(ns::NSEvent* event, std::uint64_t button);
    void mouseUp(ns::NSEvent* event, std::uint64_t button);
    // The callback arguments of the event at the location (window
    // coordinates), with the buttons given; without them, at the event's
    // location with the buttons held now.
    CocoaPointerJava::PointerEvent pointerEvent(ns::NSEvent* event, NSPoint locationInWindow,
                                                jint buttons) const;
    CocoaPointerJava::PointerEvent pointerEvent(ns::NSEvent* event) const;
    // The fingers touching the trackpad in this view.
    jint touchCount(ns::NSEvent* event) const;

    ns::MTLDevice* mMetalDevice = nullptr;
    std::uint64_t mPixelFormat = 0;
    ns::NSMutableDictionary* mCaptionAreas = nullptr;
    std::uint64_t mLastMouseButton = NO_BUTTON;
};
