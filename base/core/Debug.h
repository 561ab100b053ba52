#pragma once

#include <atomic>
#include <concepts>
#include <utility>
#include <vector>

#include "base/core/String.h"

// Assertion and abort sites. An assertion site checks its condition unless
// assertions are off or the user chose to ignore that site for good; a failure
// is reported and handed to the innermost assertion handler. Abort sites end
// the process after reporting.

namespace base::core {

// A handler decides what a failed assertion does; returning true asks the site
// to break into the debugger. ignoreThisAssert is the site's flag (may be null).
using AssertionFailedHandler = bool (*)(const String& condition, const String& message, const char* function,
                                        const char* file, int line, std::atomic<bool>* ignoreThisAssert);

// Read by every site on every thread, so atomic like the flags it is read with.
extern std::atomic<bool> ARE_ASSERTIONS_ENABLED;
extern thread_local std::vector<AssertionFailedHandler> assertionFailedHandlerStackForThread;
// A debugger is attached: found at load, or confirmed by the user when asked
// on whichever thread failed.
extern std::atomic<bool> didAttachDebugger;

// Thrown by the interactive handler when the user chooses "Throw"; holds the
// full assertion message.
class AssertionFailedException {
public:
    explicit AssertionFailedException(const String& message) : mMessage(message) {}
    const String& getMessage() const { return mMessage; }

private:
    String mMessage;
};

bool assertionFailed(const String& condition, const String& message, const char* function, const char* file,
                     int line, std::atomic<bool>* ignoreThisAssert);
void assertionIgnored(const String& condition, const String& message, const char* function, const char* file,
                      int line);
// The default handler: ends the process through abort.
[[noreturn]] bool abortOnAssertion(const String& condition, const String& message, const char* function,
                                   const char* file, int line, std::atomic<bool>* ignoreThisAssert);
String getAssertionErrorMessage(const String& condition, const String& message, const char* function,
                                const char* file, int line);

// Reports the message with its location and a stack trace, waits one second
// and ends the process with a segmentation fault.
[[noreturn]] void abort(const String& message, const char* file, int line);
[[noreturn]] void abortIllegalState(const String& text, const char* file,
                                    int line);  // "Illegal state: " + text
[[noreturn]] void abortFatalState(const String& text, const char* file, int line);  // "Fatal state: " + text
[[noreturn]] void forceSegfault();
String getStackTrace();

class DebugMessageDialog;

// How the interactive handler asks its questions: shows the dialog and
// returns the id chosen (the dialog's own show). Tests put another in its
// place to give answers that no dialog offers.
extern int (*showAssertionDialog)(DebugMessageDialog& dialog);

// Asks the user what to do with a failed assertion (skip, skip always, throw,
// abort, break into a debugger), through the debug message dialog.
bool askUserOnAssertion(const String& condition, const String& message, const char* function,
                        const char* file, int line, std::atomic<bool>* ignoreThisAssert);
// askUserOnAssertion when INTERACTIVE_ASSERTS is "true"; otherwise false.
bool askUserIfEnvVarSetOnAssertion(const String& condition, const String& message, const char* function,
                                   const char* file, int line, std::atomic<bool>* ignoreThisAssert);

// Whether this process is being traced; checked once.
bool checkHasAttachedDebugger();

// An integer of any type as its sign and magnitude, so that a range site
// prints every value of every integer type as it is.
struct RangeNumber {
    template <std::integral T>
    RangeNumber(T number)  // NOLINT: made from the site's values as they come
        : negative(number < 0),
          magnitude(negative ? 0ull - static_cast<unsigned long long>(number)
                             : static_cast<unsigned long long>(number)) {}
    bool negative;
    unsigned long long magnitude;
};

// The condition text of a range site: rangeText, " (", value, " in range ", low, "...", high, ")".
String rangeConditionText(const char* rangeText, RangeNumber value, RangeNumber low, RangeNumber high);

// The values of a range site, each taken once: low <= value <= high compared
// by value whatever the signedness of each, and described as checked.
template <std::integral V, std::integral L, std::integral H>
class RangeCheck {
public:
    constexpr RangeCheck(V value, L low, H high) : mValue(value), mLow(low), mHigh(high) {}
    constexpr bool holds() const {
        return std::cmp_less_equal(mLow, mValue) && std::cmp_less_equal(mValue, mHigh);
    }
    String describe(const char* rangeText) const {
        return rangeConditionText(rangeText, mValue, mLow, mHigh);
    }

private:
    V mValue;
    L mLow;
    H mHigh;
};

inline void pushAssertionFailedHandlerForCurrentThread(AssertionFailedHandler handler) {
    assertionFailedHandlerStackForThread.push_back(handler);
}
void popAssertionFailedHandlerForCurrentThread();

}  // namespace base::core

#if defined(__x86_64__) || defined(__i386__)
#define HX_DEBUG_BREAK() __asm__ volatile("int3")
#else
#define HX_DEBUG_BREAK() __builtin_trap()
#endif

// An assertion site whose condition may use what `prepare` declares; neither
// runs while assertions are off or the site is ignored.
#define HX_ASSERT_SITE_PREPARED(prepare, condition, conditionText, message)                                  \
    do {                                                                                                     \
        static std::atomic<bool> ignoreThisAssert{false};                                                    \
        if (::base::core::ARE_ASSERTIONS_ENABLED.load(std::memory_order_relaxed) &&                          \
            !ignoreThisAssert.load(std::memory_order_relaxed)) {                                             \
            prepare;                                                                                         \
            if (!(condition)) {                                                                              \
                const ::base::core::String hxConditionText(conditionText);                                   \
                const ::base::core::String hxMessage(message);                                               \
                if (::base::core::assertionFailed(hxConditionText, hxMessage, __PRETTY_FUNCTION__, __FILE__, \
                                                  __LINE__, &ignoreThisAssert)) {                            \
                    HX_DEBUG_BREAK();                                                                        \
                }                                                                                            \
                if (ignoreThisAssert.load(std::memory_order_relaxed)) {                                      \
                    ::base::core::assertionIgnored(hxConditionText, hxMessage, __PRETTY_FUNCTION__,          \
                                                   __FILE__, __LINE__);                                      \
                }                                                                                            \
            }                                                                                                \
        }                                                                                                    \
    } while (false)

#define HX_ASSERT_SITE(condition, conditionText, message) \
    HX_ASSERT_SITE_PREPARED((void)0, condition, conditionText, message)

// Asserts a condition; the condition's source text is reported with the message.
#define HX_ASSERT(condition, message) HX_ASSERT_SITE(condition, #condition, message)

// Asserts low <= value <= high for integers; reports e.g. "argc in range
// 1...10240 (0 in range 1...10240)". Each argument is evaluated once, and
// what was checked is what is reported.
#define HX_ASSERT_IN_RANGE(value, low, high)                                                                 \
    HX_ASSERT_SITE_PREPARED(const ::base::core::RangeCheck hxRange((value), (low), (high)), hxRange.holds(), \
                            hxRange.describe(#value " in range " #low "..." #high), "")

#define HX_ILLEGAL_STATE(text) ::base::core::abortIllegalState(::base::core::String(text), __FILE__, __LINE__)
#define HX_FATAL_STATE(text) ::base::core::abortFatalState(::base::core::String(text), __FILE__, __LINE__)
