/*
 * Passes text input events and queries to a Java session object and turns its answers into
 * Foundation types. No state is kept between calls: the caller supplies the environment and the
 * session, and a function adds the matching method constant and goes through JavaCallbacks. Text
 * becomes a Java string before the call. Ranges and rectangles come back as Java objects whose
 * parts are then fetched one by one, so those queries can end without an answer.
 */
#include "CocoaTextInputSessionJava.h"

#include "JavaCallbacks.h"

namespace CocoaTextInputSessionJava {

namespace {

// Class names, member names and signatures are plain strings that the compiler cannot check. A
// rename or a changed parameter in Java has to be repeated here and in the arguments of the call
// that uses the constant.
const JNFClassInfo SESSION("com/harlix/mac_windowing_system/CocoaTextInputSession");
const JNFMemberInfo IGNORE_NEXT_KEY_UP(SESSION, "ignoreNextKeyUpEventForScanCode", "(I)V");
const JNFMemberInfo SHOULD_IGNORE_KEY_UP(SESSION, "shouldIgnoreKeyUpEventForScanCode", "(I)Z");
const JNFMemberInfo INSERT_TEXT(SESSION, "insertText", "(Ljava/lang/String;II)V");
const JNFMemberInfo SET_MARKED_TEXT(SESSION, "setMarkedText", "(Ljava/lang/String;IIII)V");
const JNFMemberInfo UNMARK_TEXT(SESSION, "unmarkText", "()V");
const JNFMemberInfo SELECTED_RANGE(SESSION, "selectedRange", "()Lcom/harlix/windowing_system/TextRange;");
const JNFMemberInfo MARKED_RANGE(SESSION, "markedRange", "()Lcom/harlix/windowing_system/TextRange;");
const JNFMemberInfo HAS_MARKED_TEXT(SESSION, "hasMarkedText", "()Z");
const JNFMemberInfo FIRST_RECT(SESSION, "firstRect",
                               "(II)Lcom/harlix/mac_windowing_system/CocoaTextInputFirstRectResult;");
const JNFMemberInfo CHARACTER_INDEX(SESSION, "characterIndex", "(DD)I");

const JNFClassInfo TEXT_RANGE("com/harlix/windowing_system/TextRange");
const JNFMemberInfo TEXT_RANGE_OFFSET(TEXT_RANGE, "getOffset", "()I");
const JNFMemberInfo TEXT_RANGE_LENGTH(TEXT_RANGE, "getLength", "()I");

const JNFClassInfo FIRST_RECT_RESULT("com/harlix/mac_windowing_system/CocoaTextInputFirstRectResult");
const JNFMemberInfo FIRST_RECT_X(FIRST_RECT_RESULT, "x", "F");
const JNFMemberInfo FIRST_RECT_Y(FIRST_RECT_RESULT, "y", "F");
const JNFMemberInfo FIRST_RECT_WIDTH(FIRST_RECT_RESULT, "width", "F");
const JNFMemberInfo FIRST_RECT_HEIGHT(FIRST_RECT_RESULT, "height", "F");
const JNFMemberInfo FIRST_RECT_OFFSET(FIRST_RECT_RESULT, "offset", "I");
const JNFMemberInfo FIRST_RECT_LENGTH(FIRST_RECT_RESULT, "length", "I");

// Java's ints become the range's unsigned values as C converts them.
NSRange rangeOf(jint offset, jint length) {
    // The casts extend the sign: offset 5 and length 3 stay as they are, while -1 becomes
    // 18446744073709551615 where NSUInteger has 64 bits.
    return NSMakeRange(static_cast<NSUInteger>(offset), static_cast<NSUInteger>(length));
}

std::optional<NSRange> rangeAnswer(JNIEnv* env, jobject session, const JNFMemberInfo& method) {
    // The range object is needed for two more Java calls, so its reference is held until both
    // getters have answered.
    JavaCallbacks::LocalRef range(env, JavaCallbacks::callObject(env, session, method));
    if (range.get() == nullptr) {
        return std::nullopt;
    }
    // The 0 stands in for a getter that raises, so such a failure gives a 0 in that place, not an
    // empty optional.
    return rangeOf(JavaCallbacks::callInt(env, range.get(), 0, TEXT_RANGE_OFFSET),
                   JavaCallbacks::callInt(env, range.get(), 0, TEXT_RANGE_LENGTH));
}

}  // namespace

void ignoreNextKeyUpEventForScanCode(JNIEnv* env, jobject session, jint keyCode) {
    JavaCallbacks::callVoid(env, session, IGNORE_NEXT_KEY_UP, keyCode);
}

bool shouldIgnoreKeyUpEventForScanCode(JNIEnv* env, jobject session, jint keyCode) {
    // The fallback goes before the method constant; false means that a failed call does not
    // suppress the key-up event.
    return JavaCallbacks::callBoolean(env, session, false, SHOULD_IGNORE_KEY_UP, keyCode);
}

void insertText(JNIEnv* env, jobject session, ns::NSString* text, jint replacementLocation,
                jint replacementLength) {
    JavaCallbacks::LocalRef javaText(env, JavaCallbacks::javaString(env, text));
    JavaCallbacks::callVoid(env, session, INSERT_TEXT, javaText.get(), replacementLocation,
                            replacementLength);
}

void setMarkedText(JNIEnv* env, jobject session, ns::NSString* text, jint selectedLocation,
                   jint selectedLength, jint underlinedLocation, jint underlinedLength) {
    JavaCallbacks::LocalRef javaText(env, JavaCallbacks::javaString(env, text));
    // Four ints follow the text, so a swapped pair would still compile: the selection's location
    // and length come first, then the underlined part's.
    JavaCallbacks::callVoid(env, session, SET_MARKED_TEXT, javaText.get(), selectedLocation, selectedLength,
                            underlinedLocation, underlinedLength);
}

void unmarkText(JNIEnv* env, jobject session) {
    JavaCallbacks::callVoid(env, session, UNMARK_TEXT);
}

std::optional<NSRange> selectedRange(JNIEnv* env, jobject session) {
    return rangeAnswer(env, session, SELECTED_RANGE);
}

std::optional<NSRange> markedRange(JNIEnv* env, jobject session) {
    return rangeAnswer(env, session, MARKED_RANGE);
}

bool hasMarkedText(JNIEnv* env, jobject session) {
    return JavaCallbacks::callBoolean(env, session, false, HAS_MARKED_TEXT);
}

std::optional<FirstRect> firstRect(JNIEnv* env, jobject session, jint location, jint length) {
    JavaCallbacks::LocalRef result(env,
                                   JavaCallbacks::callObject(env, session, FIRST_RECT, location, length));
    if (result.get() == nullptr) {
        return std::nullopt;
    }
    // The field getters are called directly, not through JavaCallbacks, so their exception has to
    // be caught here. The Java exception behind it must be cleared before other JNI work goes on.
    try {
        jobject answer = result.get();
        return FirstRect{NSMakeRect(JNFGetFloatField(env, answer, FIRST_RECT_X),
                                    JNFGetFloatField(env, answer, FIRST_RECT_Y),
                                    JNFGetFloatField(env, answer, FIRST_RECT_WIDTH),
                                    JNFGetFloatField(env, answer, FIRST_RECT_HEIGHT)),
                         rangeOf(JNFGetIntField(env, answer, FIRST_RECT_OFFSET),
                                 JNFGetIntField(env, answer, FIRST_RECT_LENGTH))};
    } catch (const ns::JNFException&) {
        JavaCallbacks::describeAndClearJavaException(env);
        return std::nullopt;
    }
}

jint characterIndex(JNIEnv* env, jobject session, jdouble x, jdouble y) {
    // The fallback is -1 because 0 is a real answer, the index of the first character.
    return JavaCallbacks::callInt(env, session, -1, CHARACTER_INDEX, x, y);
}

}  // namespace CocoaTextInputSessionJava
