// The keyboard and the text input client of the content view. While Java has
// a text input object (a text field has the focus), every key press is first
// offered to the input method; what it takes reaches Java through that
// object, and the rest as plain key events of the window.

#include "CocoaTextInputSessionJava.h"
#include "HXDisplay.h"
#include "HXKeySender.h"
#include "HXView.h"
#include "TextInputRanges.h"
#include "TextInputSession.h"

using TextInputRanges::javaRangeValue;

namespace {

// Whether the input context asked for an editing command while it handled
// the current event: such a key still goes to Java as a key press.
bool invokedTextCommand = false;

HXKeySender::KeyEvent keyEventOf(ns::NSEvent* event) {
    return {event->keyCode(),
            event->isARepeat(),
            event->modifierFlags(),
            ns::NSEvent::pressedMouseButtons(),
            event->charactersIgnoringModifiers(),
            event->timestamp()};
}

}  // namespace

void HXView::keyDown(ns::NSEvent* event) {
    if (dispatchTextInputEvent(event)) {
        // The Java side may have let go of its text input object meanwhile.
        if (cocoaTextInputSession != nullptr) {
            CocoaTextInputSessionJava::ignoreNextKeyUpEventForScanCode(
                    HXDisplay::javaEnv(), cocoaTextInputSession, event->keyCode());
        }
        return;
    }
    if (jobject java = javaWindow(); java != nullptr) {
        HXKeySender::sendKeyDown(HXDisplay::javaEnv(), java, keyEventOf(event));
    }
}

void HXView::keyUp(ns::NSEvent* event) {
    JNIEnv* env = HXDisplay::javaEnv();
    if (cocoaTextInputSession != nullptr && CocoaTextInputSessionJava::shouldIgnoreKeyUpEventForScanCode(
                                                    env, cocoaTextInputSession, event->keyCode())) {
        return;
    }
    if (jobject java = javaWindow(); java != nullptr) {
        HXKeySender::sendKeyUp(env, java, keyEventOf(event));
    }
}

bool HXView::dispatchTextInputEvent(ns::NSEvent* event) {
    ns::NSTextInputContext* context = inputContext();
    if (cocoaTextInputSession == nullptr || context == nullptr) {
        return false;
    }
    invokedTextCommand = false;
    return context->handleEvent(event) && !invokedTextCommand;
}

void HXView::insertText(ns::NSObject* string, NSRange replacementRange) {
    if (cocoaTextInputSession != nullptr) {
        CocoaTextInputSessionJava::insertText(
                HXDisplay::javaEnv(), cocoaTextInputSession, TextInputRanges::plainStringOf(string),
                javaRangeValue(replacementRange.location), javaRangeValue(replacementRange.length));
    }
}

void HXView::doCommandBySelector(const char*) {
    invokedTextCommand = true;
}

void HXView::setMarkedText(ns::NSObject* string, NSRange selectedRange, NSRange) {
    if (cocoaTextInputSession == nullptr) {
        return;
    }
    const NSRange underlined = TextInputRanges::underlinedRangeOf(string);
    CocoaTextInputSessionJava::setMarkedText(
            HXDisplay::javaEnv(), cocoaTextInputSession, TextInputRanges::plainStringOf(string),
            javaRangeValue(selectedRange.location), javaRangeValue(selectedRange.length),
            javaRangeValue(underlined.location), javaRangeValue(underlined.length));
}

void HXView::unmarkText() {
    if (cocoaTextInputSession != nullptr) {
        CocoaTextInputSessionJava::unmarkText(HXDisplay::javaEnv(), cocoaTextInputSession);
    }
}

NSRange HXView::selectedRange() {
    if (cocoaTextInputSession == nullptr) {
        return NSMakeRange(0, 0);
    }
    return CocoaTextInputSessionJava::selectedRange(HXDisplay::javaEnv(), cocoaTextInputSession)
            .value_or(NSMakeRange(static_cast<NSUInteger>(NSNotFound), 0));
}

NSRange HXView::markedRange() {
    if (cocoaTextInputSession == nullptr) {
        return NSMakeRange(0, 0);
    }
    return CocoaTextInputSessionJava::markedRange(HXDisplay::javaEnv(), cocoaTextInputSession)
            .value_or(NSMakeRange(0, 0));
}

bool HXView::hasMarkedText() {
    return cocoaTextInputSession != nullptr &&
           CocoaTextInputSessionJava::hasMarkedText(HXDisplay::javaEnv(), cocoaTextInputSession);
}

ns::NSAttributedString* HXView::attributedSubstringForProposedRange(NSRange, NSRange*) {
    return nullptr;
}

ns::NSArray* HXView::validAttributesForMarkedText() {
    return ns::NSArray::arrayWithObjects({NSUnderlineStyleAttributeName});
}

NSRect HXView::firstRectForCharacterRange(NSRange range, NSRange* actualRange) {
    if (cocoaTextInputSession == nullptr) {
        return NSZeroRect;
    }
    const std::optional<CocoaTextInputSessionJava::FirstRect> first = CocoaTextInputSessionJava::firstRect(
            HXDisplay::javaEnv(), cocoaTextInputSession, javaRangeValue(range.location),
            javaRangeValue(range.length));
    if (!first) {
        return NSZeroRect;
    }
    if (actualRange != nullptr) {
        *actualRange = first->range;
    }
    // Java answers in screen coordinates in points, which is what AppKit wants.
    return first->rect;
}

NSUInteger HXView::characterIndexForPoint(NSPoint point) {
    if (cocoaTextInputSession == nullptr) {
        return static_cast<NSUInteger>(NSNotFound);
    }
    const jint index = CocoaTextInputSessionJava::characterIndex(HXDisplay::javaEnv(), cocoaTextInputSession,
                                                                 point.x, point.y);
    return index < 0 ? static_cast<NSUInteger>(NSNotFound) : static_cast<NSUInteger>(index);
}
