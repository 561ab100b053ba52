#include "HXView.h"

// No input method is offered pointer events yet: every event goes on to Java.
bool HXView::dispatchTextInputEvent(ns::NSEvent*) {
    return false;
}
