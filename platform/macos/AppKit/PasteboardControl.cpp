#include <standin/AppKitControl.h>

namespace ns {

// The control side's way into a pasteboard.
struct PasteboardControl {
    static void changeAfterNextTypesRead(NSPasteboard* pasteboard, std::function<void()> change) {
        std::lock_guard<std::mutex> hold(pasteboard->mLock);
        pasteboard->mChangeAfterTypesRead = std::move(change);
    }
};

}  // namespace ns

namespace standin::appkit {

void changeAfterNextTypesRead(ns::NSPasteboard* pasteboard, std::function<void()> change) {
    ns::PasteboardControl::changeAfterNextTypesRead(pasteboard, std::move(change));
}

}  // namespace standin::appkit
