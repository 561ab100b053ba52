#pragma once

#include <Foundation/Foundation.h>

namespace ns {

typedef NSUInteger NSTrackingAreaOptions;
enum : NSTrackingAreaOptions {
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingCursorUpdate = 0x04,
    NSTrackingActiveWhenFirstResponder = 0x10,
    NSTrackingActiveInKeyWindow = 0x20,
    NSTrackingActiveInActiveApp = 0x40,
    NSTrackingActiveAlways = 0x80,
    NSTrackingAssumeInside = 0x100,
    NSTrackingInVisibleRect = 0x200,
    NSTrackingEnabledDuringMouseDrag = 0x400,
};

// A region of a view whose owner hears the pointer enter, leave and move.
class NS_STANDIN_EXPORT NSTrackingArea : public NSObject {
public:
    static NSTrackingArea* alloc();
    // The owner is not retained; the user info is.
    NSTrackingArea* initWithRect(NSRect rect, NSTrackingAreaOptions options, NSObject* owner,
                                 NSDictionary* userInfo);

    NSRect rect() const { return mRect; }
    NSTrackingAreaOptions options() const { return mOptions; }
    NSObject* owner() const { return mOwner; }
    NSDictionary* userInfo() const { return mUserInfo.get(); }

private:
    NSTrackingArea() = default;

    NSRect mRect{};
    NSTrackingAreaOptions mOptions = 0;
    NSObject* mOwner = nullptr;
    Ref<NSDictionary> mUserInfo;
};

}  // namespace ns
