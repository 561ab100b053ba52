#include <AppKit/NSWindow.h>

#include "ApplicationRecord.h"

namespace ns {

NSWindow::NSWindow() : mWindowNumber(applicationRecord().nextWindowNumber()) {
    applicationRecord().addWindow(this);
}

NSWindow::~NSWindow() {
    applicationRecord().removeWindow(this);
}

NSWindow* NSWindow::alloc() {
    return new NSWindow();
}

NSWindow* NSWindow::init() {
    return this;
}

void NSWindow::orderFront(NSObject*) {
    applicationRecord().bringToFront(this);
    mIsVisible.store(true);
}

void NSWindow::orderOut(NSObject*) {
    mIsVisible.store(false);
}

void NSWindow::close() {
    orderOut(nullptr);
}

}  // namespace ns
