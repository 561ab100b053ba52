#pragma once

#include <Foundation/Foundation.h>

namespace ns {

class NSEvent;

// What receives events. Each method stands for the selector of its name; an
// event that a responder does not handle goes nowhere (the stand-in has no
// responder chain).
class NS_STANDIN_EXPORT NSResponder : public NSObject {
public:
    virtual bool acceptsFirstResponder() const { return false; }

    virtual void mouseDown(NSEvent*) {}
    virtual void mouseDragged(NSEvent*) {}
    virtual void mouseUp(NSEvent*) {}
    virtual void mouseMoved(NSEvent*) {}
    virtual void mouseEntered(NSEvent*) {}
    virtual void mouseExited(NSEvent*) {}
    virtual void rightMouseDown(NSEvent*) {}
    virtual void rightMouseDragged(NSEvent*) {}
    virtual void rightMouseUp(NSEvent*) {}
    virtual void otherMouseDown(NSEvent*) {}
    virtual void otherMouseDragged(NSEvent*) {}
    virtual void otherMouseUp(NSEvent*) {}
    virtual void scrollWheel(NSEvent*) {}
    virtual void cursorUpdate(NSEvent*) {}
    virtual void keyDown(NSEvent*) {}
    virtual void keyUp(NSEvent*) {}
    virtual void flagsChanged(NSEvent*) {}
    virtual void beginGestureWithEvent(NSEvent*) {}
    virtual void endGestureWithEvent(NSEvent*) {}
    virtual void magnifyWithEvent(NSEvent*) {}
    virtual void smartMagnifyWithEvent(NSEvent*) {}
    virtual void rotateWithEvent(NSEvent*) {}
    virtual void swipeWithEvent(NSEvent*) {}
    virtual void pressureChangeWithEvent(NSEvent*) {}

protected:
    NSResponder() = default;
};

}  // namespace ns
