#pragma once

#include <AppKit/NSImage.h>
#include <Foundation/Foundation.h>

namespace ns {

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
