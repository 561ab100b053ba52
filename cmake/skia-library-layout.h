// Included first in every source file that uses Skia, in the sanitizer build.
//
// Debian's Skia is built without AddressSanitizer. Skia's headers give its
// arrays a field of bookkeeping whenever they see the sanitizer, so code built
// with it would disagree with the library on the layout of every Skia object
// that holds an array. Skia's sanitizer header is marked as read here, so
// that the field stays out: our code is instrumented all the same, and sees
// Skia's objects as the library built them.
#pragma once

#define SkASAN_DEFINED
#include <skia/private/base/SkTArray.h>

static_assert(sizeof(skia_private::TArray<int>) == sizeof(int*) + 2 * sizeof(int),
              "Skia's arrays must have the layout the library was built with");
