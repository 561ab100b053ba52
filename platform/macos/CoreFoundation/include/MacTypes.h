#pragma once

// The platform's basic scalar types and the status codes shared by its C
// interfaces. Our own stand-in; only the subset in use exists.

#include <stdint.h>

typedef uint8_t Byte;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef unsigned char Boolean;

// 0 is success; every failure is negative.
typedef SInt32 OSStatus;
typedef unsigned long ItemCount;
typedef unsigned long ByteCount;

enum {
    noErr = 0,
    // An argument was missing or out of range.
    paramErr = -50,
    // Memory ran out while making the result.
    memFullErr = -108,
};
