#include <standin/AppKitControl.h>

#include "InputRecord.h"

namespace standin::appkit {

std::vector<ns::Ref<ns::NSDraggingSession>> takeDraggingSessions() {
    return ns::inputRecord().takeDraggingSessions();
}

ns::NSDragOperation playDraggingSession(ns::NSDraggingSession* session, ns::NSDraggingContext context,
                                        const std::vector<NSPoint>& screenPoints,
                                        ns::NSDragOperation targetOperation) {
    ns::NSDraggingSource* source = session->source();
    const ns::NSDragOperation mask =
            source->draggingSessionSourceOperationMaskForDraggingContext(session, context);
    const NSPoint start = screenPoints.empty() ? NSPoint{} : screenPoints.front();
    source->draggingSessionWillBeginAtPoint(session, start);
    for (std::size_t i = 1; i < screenPoints.size(); ++i) {
        source->draggingSessionMovedToPoint(session, screenPoints[i]);
    }
    const ns::NSDragOperation ended =
            (targetOperation & mask) == targetOperation ? targetOperation : ns::NSDragOperationNone;
    source->draggingSessionEndedAtPointOperation(session, screenPoints.empty() ? start : screenPoints.back(),
                                                 ended);
    return ended;
}

IncomingDrag::IncomingDrag(ns::NSWindow* window, ns::NSPasteboard* pasteboard, ns::NSDragOperation sourceMask)
    : mWindow(ns::Ref<ns::NSWindow>::retain(window)),
      mPasteboard(ns::Ref<ns::NSPasteboard>::retain(pasteboard)),
      mSourceMask(sourceMask),
      mSequenceNumber(ns::inputRecord().nextDragSequenceNumber()) {}

ns::NSDraggingDestination* IncomingDrag::destination() const {
    auto* target = dynamic_cast<ns::NSDraggingDestination*>(mWindow.get());
    ns::NSArray* registered = mWindow->registeredDraggedTypes();
    ns::NSArray* carried = mPasteboard->types();
    if (target == nullptr || registered == nullptr || carried == nullptr) {
        return nullptr;
    }
    for (ns::NSObject* type : *carried) {
        if (registered->containsObject(type)) {
            return target;
        }
    }
    return nullptr;
}

ns::NSDragOperation IncomingDrag::moveTo(NSPoint locationInWindow) {
    mLocation = locationInWindow;
    ns::NSDraggingDestination* target = destination();
    if (target == nullptr) {
        return ns::NSDragOperationNone;
    }
    mLastOperation = mIsInside ? target->draggingUpdated(this) : target->draggingEntered(this);
    mIsInside = true;
    return mLastOperation;
}

void IncomingDrag::leave() {
    ns::NSDraggingDestination* target = destination();
    if (target != nullptr && mIsInside) {
        target->draggingExited(this);
    }
    mIsInside = false;
}

bool IncomingDrag::drop() {
    ns::NSDraggingDestination* target = destination();
    if (target == nullptr || !mIsInside) {
        return false;
    }
    mIsInside = false;
    bool performed = false;
    if (mLastOperation == ns::NSDragOperationNone) {
        target->draggingExited(this);
    } else if (target->prepareForDragOperation(this)) {
        performed = target->performDragOperation(this);
        if (performed) {
            target->concludeDragOperation(this);
        }
    }
    target->draggingEnded(this);
    return performed;
}

}  // namespace standin::appkit
