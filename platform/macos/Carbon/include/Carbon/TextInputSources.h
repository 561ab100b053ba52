#pragma once

// The keyboard input sources of the machine, set up by the control side
// (standin/CarbonControl.h). An input source is a CoreFoundation object:
// release what a call named Copy answers with CFRelease. Our own stand-in;
// only the subset in use exists.

#include <Carbon/UnicodeUtilities.h>
#include <CoreFoundation/CoreFoundation.h>

typedef const struct TISStandInInputSource* TISInputSourceRef;

extern "C" {

// The key of an input source's keyboard layout: a CFData of 'uchr' data.
CARBON_STANDIN_EXPORT extern const CFStringRef kTISPropertyUnicodeKeyLayoutData;

// The source that keys type into now (a keyboard layout, or an input method
// that may have no layout); NULL when there is none.
CARBON_STANDIN_EXPORT TISInputSourceRef TISCopyCurrentKeyboardInputSource(void);
// The keyboard layout in use now; NULL when there is none.
CARBON_STANDIN_EXPORT TISInputSourceRef TISCopyCurrentKeyboardLayoutInputSource(void);
// The keyboard layout for the language ("en", for one); NULL when there is none.
CARBON_STANDIN_EXPORT TISInputSourceRef TISCopyInputSourceForLanguage(CFStringRef language);
// The property's value, owned by the source; NULL when it has none.
CARBON_STANDIN_EXPORT void* TISGetInputSourceProperty(TISInputSourceRef source, CFStringRef propertyKey);
}
