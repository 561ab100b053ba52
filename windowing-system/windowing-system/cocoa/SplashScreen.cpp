// The splash panel shown while the application launches, until the first
// window is shown.

#include "HXDisplay.h"

void HXDisplay::showSplashScreen(ns::NSImage* image) {
    mSplashImage = ns::Ref<ns::NSImage>::retain(image);
}

void HXDisplay::hideSplashScreen() {
    if (ns::Ref<ns::NSPanel> panel = std::exchange(mSplashWindow, nullptr)) {
        panel->close();
    }
}

void HXDisplay::applicationWillFinishLaunching(ns::NSNotification*) {
    NSApp->setActivationPolicy(ns::NSApplicationActivationPolicyRegular);

    // Without an image the panel has no size and shows nothing.
    const NSSize size = mSplashImage ? mSplashImage->size() : NSSize{};
    const NSRect frame = NSMakeRect(0, 0, size.width, size.height);
    auto panel = ns::Ref<ns::NSPanel>::adopt(ns::NSPanel::alloc());
    panel->initWithContentRect(frame, ns::NSWindowStyleMaskBorderless, ns::NSBackingStoreBuffered, false);
    // The display's reference keeps it: a close from elsewhere leaves it to be let go when it is hidden.
    panel->setReleasedWhenClosed(false);
    panel->setCanHide(true);
    panel->setMovable(false);
    panel->setFloatingPanel(true);
    panel->setHasShadow(true);
    panel->setOpaque(false);
    panel->setBackgroundColor(ns::NSColor::clearColor());

    auto imageView = ns::Ref<ns::NSImageView>::adopt(
            static_cast<ns::NSImageView*>(ns::NSImageView::alloc()->initWithFrame(frame)));
    imageView->setBounds(frame);
    imageView->setImage(mSplashImage.get());
    panel->contentView()->addSubview(imageView.get());
    panel->center();
    panel->orderFront(nullptr);
    imageView->display();
    mSplashWindow = std::move(panel);
}
