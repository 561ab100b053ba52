#include <CoreGraphics/CGDirectDisplay.h>
#include <standin/CoreGraphicsControl.h>

#include <algorithm>
#include <mutex>

using standin::coregraphics::CursorWarp;
using standin::coregraphics::Screen;

namespace {

// The machine's screens and cursor. Display-link threads read the screens
// while the main thread works with them, hence the lock; the state lives as
// long as the process.
struct Machine {
    std::mutex lock;
    std::vector<Screen> screens;
    std::vector<CursorWarp> warps;
    bool mouseAssociated = true;
    int cursorHideCount = 0;

    std::vector<Screen>::iterator find(CGDirectDisplayID displayId) {
        return std::find_if(screens.begin(), screens.end(),
                            [displayId](const Screen& screen) { return screen.displayId == displayId; });
    }
};

Machine& machine() {
    static auto* theMachine = new Machine();
    return *theMachine;
}

// Runs the action on the machine under its lock.
template <typename Action>
auto withMachine(Action action) {
    std::lock_guard<std::mutex> hold(machine().lock);
    return action(machine());
}

}  // namespace

CGError CGGetActiveDisplayList(uint32_t maxDisplays, CGDirectDisplayID* activeDisplays,
                               uint32_t* displayCount) {
    if (displayCount == nullptr) {
        return kCGErrorIllegalArgument;
    }
    return withMachine([&](Machine& machine) {
        if (activeDisplays == nullptr) {
            *displayCount = static_cast<uint32_t>(machine.screens.size());
            return kCGErrorSuccess;
        }
        const auto count = std::min<std::size_t>(maxDisplays, machine.screens.size());
        for (std::size_t i = 0; i < count; ++i) {
            activeDisplays[i] = machine.screens[i].displayId;
        }
        *displayCount = static_cast<uint32_t>(count);
        return kCGErrorSuccess;
    });
}

CGDirectDisplayID CGMainDisplayID(void) {
    return withMachine([](Machine& machine) {
        return machine.screens.empty() ? CGDirectDisplayID{kCGNullDirectDisplay}
                                       : machine.screens.front().displayId;
    });
}

CGDirectDisplayID CGDisplayPrimaryDisplay(CGDirectDisplayID display) {
    return display;
}

CGSize CGDisplayScreenSize(CGDirectDisplayID display) {
    return withMachine([display](Machine& machine) {
        auto screen = machine.find(display);
        return screen == machine.screens.end() ? CGSizeMake(0, 0) : screen->physicalSize;
    });
}

CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point) {
    return withMachine([display, point](Machine& machine) {
        if (machine.find(display) == machine.screens.end()) {
            return kCGErrorIllegalArgument;
        }
        machine.warps.push_back(CursorWarp{display, point, machine.mouseAssociated});
        return kCGErrorSuccess;
    });
}

CGError CGAssociateMouseAndMouseCursorPosition(boolean_t connected) {
    withMachine([connected](Machine& machine) { machine.mouseAssociated = connected != 0; });
    return kCGErrorSuccess;
}

CGError CGDisplayHideCursor(CGDirectDisplayID) {
    withMachine([](Machine& machine) { ++machine.cursorHideCount; });
    return kCGErrorSuccess;
}

CGError CGDisplayShowCursor(CGDirectDisplayID) {
    withMachine([](Machine& machine) { machine.cursorHideCount = std::max(0, machine.cursorHideCount - 1); });
    return kCGErrorSuccess;
}

boolean_t CGCursorIsVisible(void) {
    return withMachine([](Machine& machine) { return machine.cursorHideCount == 0; });
}

namespace standin::coregraphics {

void addScreen(const Screen& screen) {
    withMachine([&screen](Machine& machine) {
        auto attached = machine.find(screen.displayId);
        if (attached != machine.screens.end()) {
            *attached = screen;
        } else {
            machine.screens.push_back(screen);
        }
    });
}

void removeScreen(CGDirectDisplayID displayId) {
    withMachine([displayId](Machine& machine) {
        auto attached = machine.find(displayId);
        if (attached != machine.screens.end()) {
            machine.screens.erase(attached);
        }
    });
}

void removeAllScreens() {
    withMachine([](Machine& machine) { machine.screens.clear(); });
}

void setScreenOrder(const std::vector<CGDirectDisplayID>& displayIds) {
    withMachine([&displayIds](Machine& machine) {
        auto rank = [&displayIds](const Screen& screen) {
            return std::find(displayIds.begin(), displayIds.end(), screen.displayId) - displayIds.begin();
        };
        std::stable_sort(
                machine.screens.begin(), machine.screens.end(),
                [&rank](const Screen& first, const Screen& second) { return rank(first) < rank(second); });
    });
}

std::vector<Screen> screens() {
    return withMachine([](Machine& machine) { return machine.screens; });
}

std::vector<CursorWarp> cursorWarps() {
    return withMachine([](Machine& machine) { return machine.warps; });
}

bool isMouseAssociatedWithCursor() {
    return withMachine([](Machine& machine) { return machine.mouseAssociated; });
}

void resetCursor() {
    withMachine([](Machine& machine) {
        machine.warps.clear();
        machine.mouseAssociated = true;
        machine.cursorHideCount = 0;
    });
}

}  // namespace standin::coregraphics
