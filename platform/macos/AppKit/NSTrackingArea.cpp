#include <AppKit/NSTrackingArea.h>

namespace ns {

NSTrackingArea* NSTrackingArea::alloc() {
    return new NSTrackingArea();
}

NSTrackingArea* NSTrackingArea::initWithRect(NSRect rect, NSTrackingAreaOptions options, NSObject* owner,
                                             NSDictionary* userInfo) {
    mRect = rect;
    mOptions = options;
    mOwner = owner;
    mUserInfo = Ref<NSDictionary>::retain(userInfo);
    return this;
}

}  // namespace ns
