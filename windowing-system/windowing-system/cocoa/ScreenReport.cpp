#include "ScreenReport.h"

#include <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>

#include "CocoaDisplayJava.h"
#include "HXScreen.h"
#include "JavaNumbers.h"

namespace {

// Java's logical screen density at scale 1.
constexpr double POINTS_PER_INCH = 96.0;
constexpr double MILLIMETRES_PER_INCH = 25.4;

}  // namespace

void reportScreensToJava(JNIEnv* env, jobject javaDisplay) {
    HXScreen::updateScreenPixelBounds();
    CocoaDisplayJava::beginScreenEditing(env, javaDisplay);
    ns::NSScreen* primary = HXScreen::primaryScreen();
    const NSRect primaryPixels = primary == nullptr ? NSZeroRect : HXScreen::pixelBounds(primary);
    bool isFirstReported = true;
    for (ns::NSObject* object : *ns::NSScreen::screens()) {
        auto* screen = static_cast<ns::NSScreen*>(object);
        const std::uint32_t displayId = HXScreen::displayId(screen);
        const NSRect frame = screen->frame();
        const NSRect pixels = HXScreen::pixelBounds(screen);
        const NSRect flipped = HXScreen::flippedRect(pixels, primaryPixels);
        const CGSize physicalSize = CGDisplayScreenSize(displayId);
        if (!(physicalSize.height > 0)) {
            continue;
        }
        const double scale = screen->backingScaleFactor();
        CocoaDisplayJava::addScreen(
                env, javaDisplay, displayId, isFirstReported, saturatedTruncation<jint>(flipped.origin.x),
                saturatedTruncation<jint>(flipped.origin.y), saturatedTruncation<jint>(flipped.size.width),
                saturatedTruncation<jint>(flipped.size.height), saturatedTruncation<jint>(frame.origin.x),
                saturatedTruncation<jint>(frame.origin.y), saturatedTruncation<jint>(frame.size.width),
                saturatedTruncation<jint>(frame.size.height), scale * POINTS_PER_INCH,
                pixels.size.height * MILLIMETRES_PER_INCH / physicalSize.height, scale);
        isFirstReported = false;
    }
    CocoaDisplayJava::endScreenEditing(env, javaDisplay);
}
