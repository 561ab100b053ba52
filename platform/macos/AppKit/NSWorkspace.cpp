#include <AppKit/NSWorkspace.h>

namespace ns {

NSWorkspace::NSWorkspace()
    : mNotificationCenter(Ref<NSNotificationCenter>::adopt(NSNotificationCenter::alloc()->init())) {}

NSWorkspace* NSWorkspace::sharedWorkspace() {
    static auto* workspace = new NSWorkspace();
    return workspace;
}

}  // namespace ns
