#include <unistd.h>

#include <cstdlib>

#include "base/core/Debug.h"
#include "base/core/DebugMessageDialog.h"
#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"

// What a failed assertion does when the developer is asked: skip it, skip it
// for good, throw, abort, or stop in a debugger, with a guided way to attach one.

namespace base::core {

int (*showAssertionDialog)(DebugMessageDialog& dialog) = [](DebugMessageDialog& dialog) {
    return dialog.show();
};

namespace {

enum AssertionChoice { SKIP = 0, SKIP_ALWAYS = 1, THROW = 2, ABORT = 3, BREAK = 4 };
enum AttachChoice { ATTACH_ABORT = 0, ATTACH_BREAK = 1, ATTACH_LAUNCH_DEBUGGER = 2, ATTACH_CONTINUE = 3 };

int askWhatToDo(const String& assertionText, bool canSkipAlways) {
    DebugMessageDialog dialog;
    dialog.title = "Assertion Failed";
    dialog.message = assertionText;
    dialog.width = 800;
    dialog.height = 400;
    dialog.addOption("Skip", SKIP);
    if (canSkipAlways) {
        dialog.addOption("Skip Always", SKIP_ALWAYS);
    }
    dialog.addOption("Throw", THROW);
    dialog.addOption("Abort", ABORT);
    dialog.addOption("Break", BREAK);
    dialog.hasDefault = true;
    dialog.defaultId = BREAK;
    return showAssertionDialog(dialog);
}

int askHowToAttach() {
    DebugMessageDialog dialog;
    dialog.title = "Attach debugger";
    StringBuilder message("You can now attach a debugger to process ");
    message + static_cast<unsigned int>(getpid()) +
            ":\n\nClick Break if you have manually attached a debugger to this process\n\nClick Launch "
            "Debugger to "
            "launch a debugger and connect to this process.\n\nNote: Launch Debugger requires that a script "
            "'launch-debugger' be present on your path and accepts the pid as first argument.";
    dialog.message = message;
    dialog.addOption("Abort", ATTACH_ABORT);
    dialog.addOption("Break", ATTACH_BREAK);
    dialog.addOption("Launch Debugger", ATTACH_LAUNCH_DEBUGGER);
    dialog.addOption("Continue", ATTACH_CONTINUE);
    dialog.hasDefault = true;
    dialog.defaultId = ATTACH_LAUNCH_DEBUGGER;
    return showAssertionDialog(dialog);
}

bool waitForDebugger() {
    DebugMessageDialog dialog;
    dialog.title = "Waiting for debugger to connect";
    dialog.message = "Click ok once the debugger has attached itself";
    dialog.addOption("Ok", 0);
    dialog.addOption("Cancel", 1);
    return showAssertionDialog(dialog) == 0;
}

// Offers to attach a debugger until one is attached or the user goes on.
void attachDebugger() {
    bool goOn = true;
    while (goOn && !didAttachDebugger) {
        const int choice = askHowToAttach();
        switch (choice) {
            case ATTACH_ABORT:
                std::abort();
            case ATTACH_BREAK:
                didAttachDebugger = true;
                break;
            case ATTACH_LAUNCH_DEBUGGER:
                try {
                    StringBuilder pid;
                    pid + static_cast<unsigned int>(getpid());
                    exec({"launch-debugger", String(pid)});
                    didAttachDebugger = waitForDebugger();
                } catch (const ProcessException& e) {
                    getError()->writeLine(StringBuilder("Error launching debugger") + e.getMessage());
                    didAttachDebugger = false;
                }
                break;
            case ATTACH_CONTINUE:
                goOn = false;
                break;
            default:
                getError()->writeLine(StringBuilder("Invalid choice chosen: ") + choice);
                break;
        }
    }
}

}  // namespace

bool askUserOnAssertion(const String& condition, const String& message, const char* function,
                        const char* file, int line, std::atomic<bool>* ignoreThisAssert) {
    const String text = getAssertionErrorMessage(condition, message, function, file, line);
    switch (askWhatToDo(text, ignoreThisAssert != nullptr)) {
        case SKIP:
            return false;
        case SKIP_ALWAYS:
            if (ignoreThisAssert != nullptr) {
                ignoreThisAssert->store(true);
            }
            return false;
        case THROW:
            throw AssertionFailedException(text);
        case ABORT:
            abort(message, file, line);
        case BREAK:
            break;
        default:
            getError()->writeLine("Unknown option chosen");
            break;
    }
    if (!didAttachDebugger) {
        attachDebugger();
    }
    return true;
}

bool askUserIfEnvVarSetOnAssertion(const String& condition, const String& message, const char* function,
                                   const char* file, int line, std::atomic<bool>* ignoreThisAssert) {
    if (getEnvVar("INTERACTIVE_ASSERTS") == "true") {
        return askUserOnAssertion(condition, message, function, file, line, ignoreThisAssert);
    }
    return false;
}

}  // namespace base::core
