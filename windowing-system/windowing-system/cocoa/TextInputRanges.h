#pragma once

#include <AppKit/AppKit.h>
#include <jni.h>

#include <cstdint>

// What the input method hands a text view, in the terms Java takes it.
namespace TextInputRanges {

// The characters of an NSString or an NSAttributedString; nil for anything else.
ns::NSString* plainStringOf(ns::NSObject* text);

// The part of marked text that Java shows underlined: all of a plain string;
// of an attributed string the range of its last run with a non-zero underline
// style (NSUnderlineStyleAttributeName), else all of it.
NSRange underlinedRangeOf(ns::NSObject* markedText);

// Java takes a range's values as 32-bit ints: their low halves, so that
// NSNotFound arrives as -1.
inline jint javaRangeValue(NSUInteger value) {
    return static_cast<jint>(static_cast<std::uint32_t>(value));
}

}  // namespace TextInputRanges
