// Key events of the content view from the event loop, and text input through
// the input method while Java has a text input object.

#include <gtest/gtest.h>
#include <standin/AppKitEvents.h>
#include <standin/CarbonControl.h>
#include <standin/FoundationControl.h>
#include <standin/TextInputControl.h>

#include <string>
#include <vector>

#include "HXDisplay.h"
#include "HXView.h"
#include "JavaHandle.h"
#include "JavaTextInputSession.h"
#include "Screens.h"
#include "TextInputSession.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaTopLevelWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace {

using ns::Ref;
using windowing_test::JavaTextInputSession;
using Calls = std::vector<std::string>;

constexpr NSUInteger CAPS_LOCK = 1ul << 16;
constexpr NSUInteger SHIFT = 1ul << 17;
constexpr NSUInteger COMMAND = 1ul << 20;
constexpr unsigned short KEY_A = 0;
constexpr unsigned short KEY_Q = 12;
constexpr unsigned short KEY_RETURN = 36;
constexpr unsigned short KEY_LEFT_ARROW = 123;
constexpr const char* LEFT_ARROW = "\xEF\x9C\x82";  // U+F702

constexpr NSUInteger NOT_FOUND = static_cast<NSUInteger>(NSNotFound);

// A titled window of 400 x 300 pixels on a screen of scale 1, its content
// view made through the natives of its Java handle.
class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::carbon::reset();
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        windowing_test::attach({windowing_test::screen(1, CGRectMake(0, 0, 1440, 900), 1)});
        const jlong view = Java_com_harlix_mac_1windowing_1system_CocoaTopLevelWindowHandle_createNativeView(
                mEnv, mHandle.object(), reinterpret_cast<jlong>(mDevice), 400, 300, MTLPixelFormatBGRA8Unorm);
        mView = reinterpret_cast<HXView*>(view);
        mWindow = Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                mEnv, mHandle.object(), 0, 0, 0, 400, 300, view, false);
        mHandle.takeCalls();
    }

    void TearDown() override {
        TextInputSession::replaceSession(mEnv, nullptr);
        standin::appkit::setInputMethod({});
        standin::appkit::setPressedMouseButtons(0);
        if (!mDisposed) {
            dispose();
        }
        standin::foundation::runMainLoopUntilIdle();
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
        mDevice->release();
    }

    void dispose() {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, mWindow);
        mDisposed = true;
    }

    void focusTextField() { TextInputSession::replaceSession(mEnv, mSession.object()); }

    ns::NSWindow* window() const { return NSApp->windowWithWindowNumber(static_cast<NSInteger>(mWindow)); }

    void send(ns::NSEventType type, unsigned short keyCode, const char* characters, NSUInteger modifiers = 0,
              double timestamp = 1, bool isRepeat = false) const {
        ns::NSEvent::Description key;
        key.type = type;
        key.window = window();
        key.keyCode = keyCode;
        key.characters = characters;
        key.charactersIgnoringModifiers = characters;
        key.modifierFlags = modifiers;
        key.timestamp = timestamp;
        key.isARepeat = isRepeat;
        standin::appkit::sendEvent(key);
    }
    // A press and its release.
    void type(unsigned short keyCode, const char* characters, NSUInteger modifiers = 0) const {
        send(ns::NSEventTypeKeyDown, keyCode, characters, modifiers);
        send(ns::NSEventTypeKeyUp, keyCode, characters, modifiers);
    }

    ns::NSAutoreleasePool mPool;
    JNIEnv* mEnv = harlix::testing::jniEnv();
    Ref<HXDisplay> mDisplay;
    ns::MTLDevice* mDevice = MTLCreateSystemDefaultDevice();
    windowing_test::JavaHandle mHandle{"com/harlix/mac_windowing_system/CocoaTitledWindowHandle"};
    HXView* mView = nullptr;
    jlong mWindow = 0;
    bool mDisposed = false;
    JavaTextInputSession mSession;
};

// Marked text as an input method of a language written by composition hands
// it: runs of clauses, the one being converted underlined.
ns::NSAttributedString* clauses(std::initializer_list<std::pair<const char*, NSInteger>> runs) {
    auto* text = ns::NSMutableAttributedString::alloc()->init();
    for (const auto& [clause, underline] : runs) {
        auto run = Ref<ns::NSAttributedString>::adopt(ns::NSAttributedString::alloc()->initWithString(
                ns::NSString::stringWithUTF8String(clause),
                ns::NSDictionary::dictionaryWithObjectsForKeys(
                        {{NSUnderlineStyleAttributeName, ns::NSNumber::numberWithInteger(underline)}})));
        text->appendAttributedString(run.get());
    }
    return ns::autoreleased(static_cast<ns::NSAttributedString*>(text));
}

// Composes with the A key, commits with Return while composing, and is the
// plain keyboard for every other key.
bool composingInputMethod(ns::NSEvent* event, ns::NSTextInputClient* client) {
    if (event->type() == ns::NSEventTypeKeyDown && event->keyCode() == KEY_A) {
        client->setMarkedText(
                clauses({{"\xE3\x81\xAB", 0}, {"\xE3\x81\xBB\xE3\x82\x93", 2}, {"\xE3\x81\x94", 0}}),
                NSMakeRange(4, 0), NSMakeRange(NOT_FOUND, 0));
        return true;
    }
    if (event->type() == ns::NSEventTypeKeyDown && event->keyCode() == KEY_RETURN &&
        client->hasMarkedText()) {
        client->insertText(NSSTR("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"), NSMakeRange(NOT_FOUND, 0));
        return true;
    }
    return standin::appkit::plainKeyboard(event, client);
}

TEST_F(TextInputTest, WithoutATextFieldKeysGoToTheWindowAndNotToTheInputMethod) {
    bool wasOffered = false;
    standin::appkit::setInputMethod([&wasOffered](ns::NSEvent*, ns::NSTextInputClient*) {
        wasOffered = true;
        return true;
    });
    // Right and other buttons held: AppKit's mask 0b110, passed to Java as it is.
    standin::appkit::setPressedMouseButtons(0b110);
    // Key 12 is Q in the English layout; without a layout the characters give the code of A.
    send(ns::NSEventTypeKeyDown, KEY_Q, "a", SHIFT | CAPS_LOCK, 3.25, true);
    send(ns::NSEventTypeKeyUp, KEY_Q, "a", COMMAND, 3.5);
    standin::appkit::setPressedMouseButtons(0);

    EXPECT_FALSE(wasOffered);
    EXPECT_EQ(mHandle.takeCalls(), (Calls{"handleKeyPressedEvent 3250000000 1 6 true 12 1 17 true",
                                          "handleKeyReleasedEvent 3500000000 4 6 false 12 1 17"}));
}

TEST_F(TextInputTest, TheCurrentLayoutsCharacterOfTheKeyGivesTheLayoutCode) {
    // Key 12 gives "a" in the layout, key 13 nothing.
    standin::carbon::KeyboardType type;
    type.last = 255;
    type.tables = {std::vector<UCKeyOutput>(128, 0xFFFF)};
    type.tables[0][12] = 'a';
    TISInputSourceRef layout =
            standin::carbon::createInputSource(standin::carbon::buildKeyboardLayout({type}));
    standin::carbon::setCurrentKeyboardLayoutInputSource(layout);
    CFRelease(layout);

    send(ns::NSEventTypeKeyDown, KEY_Q, "x");
    send(ns::NSEventTypeKeyDown, 13, "z");

    // The English layout's codes of keys 12 and 13 are those of Q and W.
    EXPECT_EQ(mHandle.takeCalls(), (Calls{"handleKeyPressedEvent 1000000000 0 0 false 12 1 17 false",
                                          "handleKeyPressedEvent 1000000000 0 0 false 13 26 23 false"}));
}

TEST_F(TextInputTest, TheInputMethodTakesTypedTextAndJavaSwallowsItsRelease) {
    focusTextField();
    type(KEY_A, "a");

    EXPECT_EQ(mHandle.takeCalls(), Calls{});
    EXPECT_EQ(mSession.takeCalls(), (Calls{"insertText a -1 0", "ignoreNextKeyUpEventForScanCode 0",
                                           "shouldIgnoreKeyUpEventForScanCode 0"}));
}

TEST_F(TextInputTest, EditingKeysStillReachJavaAsKeyEvents) {
    focusTextField();
    // The input method answers these with commands (moveLeft:, noop:).
    type(KEY_LEFT_ARROW, LEFT_ARROW);
    type(KEY_Q, "q", COMMAND);

    EXPECT_EQ(mHandle.takeCalls(), (Calls{"handleKeyPressedEvent 1000000000 0 0 false 123 144 184 false",
                                          "handleKeyReleasedEvent 1000000000 0 0 false 123 144 184",
                                          "handleKeyPressedEvent 1000000000 4 0 false 12 17 17 false",
                                          "handleKeyReleasedEvent 1000000000 4 0 false 12 17 17"}));
    EXPECT_EQ(mSession.takeCalls(),
              (Calls{"shouldIgnoreKeyUpEventForScanCode 123", "shouldIgnoreKeyUpEventForScanCode 12"}));
}

TEST_F(TextInputTest, ComposedTextIsMarkedWithItsUnderlinedClauseThenCommitted) {
    focusTextField();
    standin::appkit::setInputMethod(composingInputMethod);
    mSession.answer({true, 0, 0}, {true, 0, 4}, true, {}, -1);
    type(KEY_A, "a");
    type(KEY_RETURN, "\r");

    EXPECT_EQ(mHandle.takeCalls(), Calls{});
    EXPECT_EQ(mSession.takeCalls(),
              (Calls{"setMarkedText \xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93\xE3\x81\x94 4 0 1 2",
                     "ignoreNextKeyUpEventForScanCode 0", "shouldIgnoreKeyUpEventForScanCode 0",
                     "hasMarkedText", "insertText \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E -1 0",
                     "ignoreNextKeyUpEventForScanCode 36", "shouldIgnoreKeyUpEventForScanCode 36"}));
}

TEST_F(TextInputTest, AClickThatTheInputMethodTakesToCommitDoesNotReachJava) {
    focusTextField();
    standin::appkit::setInputMethod([](ns::NSEvent* event, ns::NSTextInputClient* client) {
        if (event->type() != ns::NSEventTypeLeftMouseDown) {
            return false;
        }
        client->insertText(NSSTR("abc"), NSMakeRange(NOT_FOUND, 0));
        return true;
    });
    ns::NSEvent::Description click;
    click.type = ns::NSEventTypeLeftMouseDown;
    click.window = window();
    click.clickCount = 1;
    click.locationInWindow = NSMakePoint(10, 10);
    standin::appkit::sendEvent(click);

    EXPECT_EQ(mHandle.takeCalls(), Calls{});
    EXPECT_EQ(mSession.takeCalls(), Calls{"insertText abc -1 0"});
}

TEST_F(TextInputTest, AWindowThatJavaDisposedHearsNoKeys) {
    dispose();
    type(KEY_Q, "q");
    focusTextField();
    type(KEY_LEFT_ARROW, LEFT_ARROW);

    EXPECT_EQ(mHandle.takeCalls(), Calls{});
}

TEST_F(TextInputTest, WithoutATextFieldTheClientAnswersNeutrally) {
    NSRange actual = NSMakeRange(9, 9);
    mView->insertText(NSSTR("x"), NSMakeRange(0, 0));
    mView->setMarkedText(NSSTR("x"), NSMakeRange(0, 0), NSMakeRange(0, 0));
    mView->unmarkText();
    const NSRange selected = mView->selectedRange();
    const NSRange marked = mView->markedRange();
    const NSRect rect = mView->firstRectForCharacterRange(NSMakeRange(0, 1), &actual);

    EXPECT_EQ(selected.location, 0u);
    EXPECT_EQ(selected.length, 0u);
    EXPECT_EQ(marked.location, 0u);
    EXPECT_EQ(marked.length, 0u);
    EXPECT_FALSE(mView->hasMarkedText());
    EXPECT_EQ(rect.size.width, 0);
    EXPECT_EQ(rect.origin.x, 0);
    EXPECT_EQ(actual.location, 9u);
    EXPECT_EQ(mView->characterIndexForPoint(NSMakePoint(10, 10)), NOT_FOUND);
    EXPECT_EQ(mSession.takeCalls(), Calls{});
}

TEST_F(TextInputTest, TheClientAsksJavaAndPassesItsAnswersOn) {
    focusTextField();
    mSession.answer({true, 3, 2}, {true, 1, 4}, true, {true, 10.5f, 700.25f, 30, 18, 2, 1}, 7);
    NSRange actual = NSMakeRange(9, 9);

    const NSRange selected = mView->selectedRange();
    const NSRange marked = mView->markedRange();
    const bool hasMarkedText = mView->hasMarkedText();
    const NSRect rect = mView->firstRectForCharacterRange(NSMakeRange(2, 5), &actual);

    EXPECT_EQ(selected.location, 3u);
    EXPECT_EQ(selected.length, 2u);
    EXPECT_EQ(marked.location, 1u);
    EXPECT_EQ(marked.length, 4u);
    EXPECT_TRUE(hasMarkedText);
    // Screen coordinates in points, unchanged.
    EXPECT_EQ(rect.origin.x, 10.5);
    EXPECT_EQ(rect.origin.y, 700.25);
    EXPECT_EQ(rect.size.width, 30);
    EXPECT_EQ(rect.size.height, 18);
    EXPECT_EQ(actual.location, 2u);
    EXPECT_EQ(actual.length, 1u);
    EXPECT_EQ(mView->characterIndexForPoint(NSMakePoint(120.5, 300.25)), 7u);
    EXPECT_EQ(mView->firstRectForCharacterRange(NSMakeRange(NOT_FOUND, 0), nullptr).size.height, 18);
    EXPECT_EQ(mSession.takeCalls(), (Calls{"selectedRange", "markedRange", "hasMarkedText", "firstRect 2 5",
                                           "characterIndex 120.5 300.25", "firstRect -1 0"}));
}

TEST_F(TextInputTest, NullAnswersOfJavaAreNoRangeOrRectangle) {
    focusTextField();
    mSession.answer({}, {}, false, {}, -1);
    NSRange actual = NSMakeRange(9, 9);

    const NSRange selected = mView->selectedRange();
    const NSRange marked = mView->markedRange();
    const NSRect rect = mView->firstRectForCharacterRange(NSMakeRange(0, 1), &actual);

    EXPECT_EQ(selected.location, NOT_FOUND);
    EXPECT_EQ(selected.length, 0u);
    EXPECT_EQ(marked.location, 0u);
    EXPECT_EQ(marked.length, 0u);
    EXPECT_EQ(rect.size.width, 0);
    EXPECT_EQ(rect.size.height, 0);
    EXPECT_EQ(actual.location, 9u);
    EXPECT_EQ(actual.length, 9u);
    EXPECT_EQ(mView->characterIndexForPoint(NSMakePoint(1, 1)), NOT_FOUND);
}

TEST_F(TextInputTest, OnlyUnderlinesAreAskedForAndNoSubstringIsGiven) {
    ns::NSArray* attributes = mView->validAttributesForMarkedText();

    ASSERT_EQ(attributes->count(), 1u);
    EXPECT_TRUE(attributes->objectAtIndex(0)->isEqual(NSUnderlineStyleAttributeName));
    EXPECT_EQ(mView->attributedSubstringForProposedRange(NSMakeRange(0, 1), nullptr), nullptr);
}

TEST_F(TextInputTest, ExceptionsOfTheTextInputObjectAreDescribedAndCleared) {
    focusTextField();
    mSession.failCallbacks();

    ::testing::internal::CaptureStderr();
    type(KEY_A, "a");
    const NSRange selected = mView->selectedRange();
    const bool hasMarkedText = mView->hasMarkedText();
    const NSUInteger index = mView->characterIndexForPoint(NSMakePoint(1, 1));
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(mEnv->ExceptionCheck());
    // insertText, ignoreNextKeyUp..., shouldIgnoreKeyUp..., selectedRange, hasMarkedText, characterIndex.
    std::size_t described = 0;
    for (std::size_t at = errors.find("text input failed on purpose"); at != std::string::npos;
         at = errors.find("text input failed on purpose", at + 1)) {
        ++described;
    }
    EXPECT_EQ(described, 6u);
    // The release that Java could not judge is not lost.
    EXPECT_EQ(mHandle.takeCalls(), Calls{"handleKeyReleasedEvent 1000000000 0 0 false 0 1 1"});
    EXPECT_EQ(selected.location, NOT_FOUND);
    EXPECT_FALSE(hasMarkedText);
    EXPECT_EQ(index, NOT_FOUND);
}

}  // namespace
