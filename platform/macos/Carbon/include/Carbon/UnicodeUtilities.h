#pragma once

// Keyboard layouts in the platform's published format (the resource of type
// 'uchr') and the translation of a key press through one. Every offset in the
// data counts from the start of the layout, except a sequence's, which counts
// from the start of the sequence index. Our own stand-in; only the subset in
// use exists.

#include <CoreFoundation/CoreFoundation.h>
#include <MacTypes.h>

#define CARBON_STANDIN_EXPORT __attribute__((visibility("default")))

typedef UInt32 OptionBits;
typedef unsigned long UniCharCount;

// What a key gives: a character, or in the index ranges below a state record
// or a character sequence.
typedef UInt16 UCKeyOutput;
// A character, or a sequence index in the sequence range.
typedef UInt16 UCKeyCharSeq;

enum {
    kUCKeyOutputStateIndexMask = 0x4000,
    kUCKeyOutputSequenceIndexMask = 0x8000,
    kUCKeyOutputTestForIndexMask = 0xC000,
    kUCKeyOutputGetIndexMask = 0x3FFF,
};

enum {
    kUCKeyLayoutHeaderFormat = 0x1002,
    kUCKeyModifiersToTableNumFormat = 0x3001,
    kUCKeyToCharTableIndexFormat = 0x4001,
    kUCKeyStateRecordsIndexFormat = 0x5001,
    kUCKeyStateTerminatorsFormat = 0x6001,
    kUCKeySequenceDataIndexFormat = 0x7001,
};

// Entries of a state record: one current state each.
enum { kUCKeyStateEntryTerminalFormat = 0x0001 };

struct UCKeyboardTypeHeader {
    UInt32 keyboardTypeFirst;
    UInt32 keyboardTypeLast;
    UInt32 keyModifiersToTableNumOffset;
    UInt32 keyToCharTableIndexOffset;
    // 0 where the keyboard type has none.
    UInt32 keyStateRecordsIndexOffset;
    UInt32 keyStateTerminatorsOffset;
    UInt32 keySequenceDataIndexOffset;
};

struct UCKeyboardLayout {
    UInt16 keyLayoutHeaderFormat;
    UInt16 keyLayoutDataVersion;
    UInt32 keyLayoutFeatureInfoOffset;
    UInt32 keyboardTypeCount;
    UCKeyboardTypeHeader keyboardTypeList[1];
};

// Which table a combination of modifier keys uses.
struct UCKeyModifiersToTableNum {
    UInt16 keyModifiersToTableNumFormat;
    UInt16 defaultTableNum;
    UInt32 modifiersCount;
    UInt8 tableNum[1];
};

// keyToCharTableCount tables of keyToCharTableSize outputs, one per key code.
struct UCKeyToCharTableIndex {
    UInt16 keyToCharTableIndexFormat;
    UInt16 keyToCharTableSize;
    UInt32 keyToCharTableCount;
    UInt32 keyToCharTableOffsets[1];
};

struct UCKeyStateRecordsIndex {
    UInt16 keyStateRecordsIndexFormat;
    UInt16 keyStateRecordCount;
    UInt32 keyStateRecordOffsets[1];
};

// What a key does in each dead-key state: in state 0, give stateZeroCharData
// or, when stateZeroNextState is not 0, enter that state; in another state,
// give the character of the entry for it.
struct UCKeyStateRecord {
    UCKeyCharSeq stateZeroCharData;
    UInt16 stateZeroNextState;
    UInt16 stateEntryCount;
    UInt16 stateEntryFormat;
    UInt32 stateEntryData[1];
};

struct UCKeyStateEntryTerminal {
    UInt16 curState;
    UCKeyCharSeq charData;
};

// What each dead-key state gives when the next key does not combine with it:
// the entry for state n is at n - 1.
struct UCKeyStateTerminators {
    UInt16 keyStateTerminatorsFormat;
    UInt16 keyStateTerminatorCount;
    UCKeyCharSeq keyStateTerminators[1];
};

// charSequenceCount + 1 offsets: sequence i is the characters from offset i
// to offset i + 1.
struct UCKeySequenceDataIndex {
    UInt16 keySequenceDataIndexFormat;
    UInt16 charSequenceCount;
    UInt16 charSequenceOffsets[1];
};

enum {
    kUCKeyActionDown = 0,
    kUCKeyActionUp = 1,
};

// The output buffer cannot hold the characters.
enum { kUCOutputBufferTooSmall = -25340 };

extern "C" {

// The characters that a key press gives in the layout, for the modifier keys
// (the event modifiers shifted right by 8), the keyboard type and the
// dead-key state, which it reads and updates. A key that starts a dead key
// gives no characters and a state that is not 0. A key release gives nothing.
// The stand-in translates only the layouts of its input sources
// (TISGetInputSourceProperty): any other data, or data that its offsets do not
// fit, gives paramErr.
CARBON_STANDIN_EXPORT OSStatus UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, UInt16 virtualKeyCode,
                                              UInt16 keyAction, UInt32 modifierKeyState, UInt32 keyboardType,
                                              OptionBits keyTranslateOptions, UInt32* deadKeyState,
                                              UniCharCount maxStringLength, UniCharCount* actualStringLength,
                                              UniChar unicodeString[]);
}
