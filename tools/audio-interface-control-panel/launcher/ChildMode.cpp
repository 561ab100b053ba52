#include "tools/audio-interface-control-panel/launcher/ChildMode.h"

#include "base/core/Log.h"

// Child mode needs the Foundation and AppKit stand-ins and the windowing
// system's shared display, which this build does not have yet.
int runChildMode(int, char**) {
    base::core::logError("Child mode is not available in this build");
    return 1;
}
