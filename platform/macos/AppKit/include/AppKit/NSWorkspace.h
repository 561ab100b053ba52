#pragma once

#include <Foundation/Foundation.h>

namespace ns {

// The machine's other applications and its sleep, as far as notifications tell.
class NS_STANDIN_EXPORT NSWorkspace : public NSObject {
public:
    // Lives as long as the process.
    static NSWorkspace* sharedWorkspace();

    // The centre of the workspace's notifications, not the default centre.
    NSNotificationCenter* notificationCenter() const { return mNotificationCenter.get(); }

private:
    NSWorkspace();

    const Ref<NSNotificationCenter> mNotificationCenter;
};

}  // namespace ns
