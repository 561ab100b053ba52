#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <Foundation/NSObject.h>

namespace ns {

class CALayer;

// What a layer asks of its delegate; each method answers as an object that
// does not implement its selector would.
class NS_STANDIN_EXPORT CALayerDelegate {
public:
    virtual void displayLayer(CALayer*) {}

protected:
    ~CALayerDelegate() = default;
};

// How a layer follows its superlayer's size.
typedef unsigned int CAAutoresizingMask;
enum : CAAutoresizingMask {
    kCALayerNotSizable = 0,
    kCALayerMinXMargin = 1 << 0,
    kCALayerWidthSizable = 1 << 1,
    kCALayerMaxXMargin = 1 << 2,
    kCALayerMinYMargin = 1 << 3,
    kCALayerHeightSizable = 1 << 4,
    kCALayerMaxYMargin = 1 << 5,
};

// The properties a view sets on its backing layer. Set on the main thread.
class NS_STANDIN_EXPORT CALayer : public NSObject {
public:
    // A new plain layer, borrowed.
    static CALayer* layer();

    // Points to pixels of the layer's content; 1 at start.
    CGFloat contentsScale() const { return mContentsScale; }
    void setContentsScale(CGFloat scale) { mContentsScale = scale; }
    // Not retained.
    CALayerDelegate* delegate() const { return mDelegate; }
    void setDelegate(CALayerDelegate* delegate) { mDelegate = delegate; }
    CAAutoresizingMask autoresizingMask() const { return mAutoresizingMask; }
    void setAutoresizingMask(CAAutoresizingMask mask) { mAutoresizingMask = mask; }
    bool needsDisplayOnBoundsChange() const { return mNeedsDisplayOnBoundsChange; }
    void setNeedsDisplayOnBoundsChange(bool flag) { mNeedsDisplayOnBoundsChange = flag; }

protected:
    CALayer() = default;

private:
    CGFloat mContentsScale = 1;
    CALayerDelegate* mDelegate = nullptr;
    CAAutoresizingMask mAutoresizingMask = kCALayerNotSizable;
    bool mNeedsDisplayOnBoundsChange = false;
};

}  // namespace ns
