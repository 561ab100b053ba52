#include "tools/audio-interface-control-panel/launcher/ChildMode.h"

#include <pthread.h>

#include "HXDisplay.h"
#include "tools/audio-interface-control-panel/launcher/ChildSetup.h"
#include "tools/audio-interface-control-panel/launcher/JavaLaunch.h"
#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

namespace {

void startJavaThread() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setscope(&attributes, PTHREAD_SCOPE_SYSTEM);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int result = pthread_create(&thread, &attributes, launchJavaApp, nullptr);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        raiseLocalizedStartFailure(LAUNCH_ERROR,
                                   "Error launching Harlix Tavro Control Panel: could not start JVM thread.");
    }
}

}  // namespace

int runChildMode(int argc, char** argv) {
    if (isRunningTranslated()) {
        NSLog(NSSTR("Abort, running translated version, although native should be available."));
        return -1;
    }
    raiseOpenFilesLimit();
    ns::NSAutoreleasePool pool;
    try {
        if (!ns::NSProcessInfo::processInfo()->isOperatingSystemAtLeastVersion(MIN_OS_VERSION)) {
            showCriticalAlert(
                    "Harlix Tavro Control Panel cannot run on this version of macOS. Please upgrade to macOS "
                    "10.15 or later.");
            return 0;
        }
        // No window of an earlier run is restored.
        ns::NSUserDefaults::standardUserDefaults()->setBoolForKey(true, NSSTR("ApplePersistenceIgnoreState"));
        if (argc >= 2 && jargv == nullptr) {
            jargc = argc - 1;
            jargv = argv + 1;
        }
        APP_SUPPORT_URL = createApplicationSupportFolder();
        HXDisplay* display =
                HXDisplay::initSharedDisplay(ns::NSString::stringWithUTF8String(APPLICATION_NAME));
        startJavaThread();
        // Until Java stops the loop; the process then ends, whatever the
        // Java virtual machine's thread is doing.
        display->runOnMainThread();
    } catch (const ns::Exception& e) {
        showCriticalAlert(e.reason());
        return 1;
    }
    return 0;
}
