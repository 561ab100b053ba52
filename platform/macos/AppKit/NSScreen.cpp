#include <AppKit/NSScreen.h>

#include <map>
#include <mutex>

namespace ns {

namespace {

bool sameRect(const CGRect& first, const CGRect& second) {
    return first.origin.x == second.origin.x && first.origin.y == second.origin.y &&
           first.size.width == second.size.width && first.size.height == second.size.height;
}

bool sameScreen(const standin::coregraphics::Screen& first, const standin::coregraphics::Screen& second) {
    return sameRect(first.frame, second.frame) && sameRect(first.visibleFrame, second.visibleFrame) &&
           first.backingScaleFactor == second.backingScaleFactor &&
           first.physicalSize.width == second.physicalSize.width &&
           first.physicalSize.height == second.physicalSize.height;
}

}  // namespace

// The latest object of each display, so that lists of unchanged screens hold
// the same objects; kept for the life of the process.
struct ScreenObjects {
    std::mutex lock;
    std::map<CGDirectDisplayID, Ref<NSScreen>> byDisplay;

    static ScreenObjects& instance() {
        static auto* objects = new ScreenObjects();
        return *objects;
    }

    NSScreen* objectFor(const standin::coregraphics::Screen& screen) {
        std::lock_guard<std::mutex> hold(lock);
        Ref<NSScreen>& latest = byDisplay[screen.displayId];
        if (!latest || !sameScreen(latest->mScreen, screen)) {
            latest = Ref<NSScreen>::adopt(new NSScreen(screen));
        }
        return latest.get();
    }
};

NSScreen::NSScreen(const standin::coregraphics::Screen& screen)
    : mScreen(screen),
      mDeviceDescription(Ref<NSDictionary>::retain(NSDictionary::dictionaryWithObjectsForKeys(
              {{NSSTR("NSScreenNumber"), NSNumber::numberWithUnsignedInt(screen.displayId)}}))) {}

NSArray* NSScreen::screens() {
    NSMutableArray* list = NSMutableArray::array();
    for (const standin::coregraphics::Screen& screen : standin::coregraphics::screens()) {
        list->addObject(ScreenObjects::instance().objectFor(screen));
    }
    return list;
}

}  // namespace ns
