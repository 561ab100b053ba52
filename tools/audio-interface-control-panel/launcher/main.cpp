#include "tools/audio-interface-control-panel/launcher/ChildMode.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"
#include "tools/audio-interface-control-panel/launcher/ParentMode.h"

// Started by the user, the executable runs in parent mode and starts itself
// again, in child mode, as the process that runs the control panel.
int main(int argc, char** argv) {
    return isChildModeRequested(argc, argv) ? runChildMode(argc, argv) : runParentMode(argc, argv);
}
