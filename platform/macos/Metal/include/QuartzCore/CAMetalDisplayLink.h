#pragma once

#include <Foundation/NSObject.h>
#include <QuartzCore/CAMetalLayer.h>

namespace ns {

class CAMetalDisplayLink;
class NSRunLoop;

// Seconds on the stand-ins' clock (standin/FoundationClock.h), the time base
// of display-link updates.
NS_STANDIN_EXPORT double CACurrentMediaTime();

struct CAFrameRateRange {
    float minimum;
    float maximum;
    float preferred;
};

// One refresh: a drawable of the link's layer, lent for the delegate's call,
// and when its frame is due.
class NS_STANDIN_EXPORT CAMetalDisplayLinkUpdate : public NSObject {
public:
    virtual CAMetalDrawable* drawable() const = 0;
    // When the frame should be ready: one refresh period before it is shown.
    virtual double targetTimestamp() const = 0;
    // When the frame is shown: the preferred frame latency (at least one)
    // refresh periods after the refresh that asked for it.
    virtual double targetPresentationTimestamp() const = 0;
};

class CAMetalDisplayLinkDelegate {
public:
    virtual void metalDisplayLink_needsUpdate(CAMetalDisplayLink* link, CAMetalDisplayLinkUpdate* update) = 0;

protected:
    ~CAMetalDisplayLinkDelegate() = default;
};

// Asks its delegate for a frame at each refresh of the main display, on the
// run loop it was added to, with a drawable of its layer; a refresh without a
// drawable to hand out (a layer without device or size) is skipped. Used on
// the thread of that run loop, as on the platform.
class NS_STANDIN_EXPORT CAMetalDisplayLink : public NSObject {
public:
    // A new link (+1) that retains the layer. Its first refresh comes one
    // refresh period after it is added to a run loop.
    static CAMetalDisplayLink* alloc();
    CAMetalDisplayLink* initWithMetalLayer(CAMetalLayer* layer);

    CAMetalLayer* layer() const { return mLayer; }
    // Not retained.
    CAMetalDisplayLinkDelegate* delegate() const { return mDelegate; }
    void setDelegate(CAMetalDisplayLinkDelegate* delegate) { mDelegate = delegate; }
    float preferredFrameLatency() const { return mPreferredFrameLatency; }
    void setPreferredFrameLatency(float latency) { mPreferredFrameLatency = latency; }
    // Kept; the stand-in ticks at the display's rate whatever the range.
    CAFrameRateRange preferredFrameRateRange() const { return mPreferredFrameRateRange; }
    void setPreferredFrameRateRange(CAFrameRateRange range) { mPreferredFrameRateRange = range; }
    bool isPaused() const { return mIsPaused; }
    void setPaused(bool paused) { mIsPaused = paused; }

    // The run loop retains the link until it is invalidated; a link is on one
    // run loop at most.
    void addToRunLoop(NSRunLoop* runLoop);
    // Leaves the run loop; no update comes after it.
    void invalidate();

    // Seconds between two refreshes.
    double refreshPeriod() const { return mRefreshPeriod; }

private:
    CAMetalDisplayLink();
    ~CAMetalDisplayLink() override;

    void refresh();

    CAMetalLayer* mLayer = nullptr;
    CAMetalDisplayLinkDelegate* mDelegate = nullptr;
    float mPreferredFrameLatency = 1;
    CAFrameRateRange mPreferredFrameRateRange{0, 0, 0};
    bool mIsPaused = false;
    double mRefreshPeriod;
    class NSTimer* mTimer = nullptr;
};

}  // namespace ns
