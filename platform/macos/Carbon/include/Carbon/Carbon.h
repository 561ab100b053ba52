#pragma once

// The part of Carbon that the system calls: keyboard input sources, their
// layouts and the translation of keys. Our own stand-in; only the subset in
// use exists.

#include <Carbon/Events.h>
#include <Carbon/TextInputSources.h>
#include <Carbon/UnicodeUtilities.h>
