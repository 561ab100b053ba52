#include "HXKeyboardInput.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace HXKeyboardInput {

namespace {

constexpr unsigned short CAPS_LOCK_KEY = 57;
constexpr int CAPS_LOCK_CODE = 122;

// Keys whose character the main block shares with the keypad: the keypad's
// AppKit key code and the code it gives.
struct KeypadVariant {
    unichar character;
    unsigned short keypadKey;
    int keypadCode;
    int mainCode;
};

constexpr KeypadVariant KEYPAD_VARIANTS[] = {
        {'*', 67, 98, 46}, {'+', 69, 95, 47}, {',', 65, 92, 48},       {'-', 78, 96, 49},
        {'/', 75, 97, 51}, {'=', 81, 93, 56}, {0x007F, 117, 128, 127},  // forward delete, else backspace
};

// Characters whose code does not depend on the key, sorted by character.
constexpr std::pair<unichar, int> CHARACTER_CODES[] = {
        {0x0003, 94},
        {0x0009, 126},
        {0x000D, 124},
        {0x001B, 130},
        {' ', 125},
        {'!', 37},
        {'"', 38},
        {'#', 39},
        {'$', 40},
        {'%', 41},
        {'&', 42},
        {'\'', 43},
        {'(', 44},
        {')', 45},
        {'.', 50},
        {':', 53},
        {';', 54},
        {'<', 55},
        {'>', 57},
        {'?', 58},
        {'@', 59},
        {'[', 60},
        {'\\', 52},
        {']', 61},
        {'^', 63},
        {'_', 64},
        {'`', 68},
        {'{', 70},
        {'|', 72},
        {'}', 71},
        {'~', 73},
        {0x00A7, 65},
        {0x00B4, 66},
        {0x00E0, 215},
        {0x00E4, 74},
        {0x00E5, 77},
        {0x00E7, 218},
        {0x00E8, 216},
        {0x00E9, 214},
        {0x00F6, 75},
        {0x00F9, 217},
        {0x00FC, 76},
        // Hangul jamo: the code of the Latin letter on the same key of the
        // Korean two-set layout.
        {0x3131, 18},
        {0x3134, 19},
        {0x3137, 5},
        {0x3139, 6},
        {0x3141, 1},
        {0x3142, 17},
        {0x3145, 20},
        {0x3147, 4},
        {0x3148, 23},
        {0x314A, 3},
        {0x314B, 26},
        {0x314C, 24},
        {0x314D, 22},
        {0x314E, 7},
        {0x314F, 11},
        {0x3150, 15},
        {0x3151, 9},
        {0x3153, 10},
        {0x3154, 16},
        {0x3155, 21},
        {0x3157, 8},
        {0x315B, 25},
        {0x315C, 14},
        {0x3160, 2},
        {0x3161, 13},
        {0x3163, 12},
        // AppKit's function-key characters: arrows, F1 to F30 and the rest.
        {0xF700, 142},
        {0xF701, 143},
        {0xF702, 144},
        {0xF703, 145},
        {0xF704, 151},
        {0xF705, 152},
        {0xF706, 153},
        {0xF707, 154},
        {0xF708, 155},
        {0xF709, 156},
        {0xF70A, 157},
        {0xF70B, 158},
        {0xF70C, 159},
        {0xF70D, 160},
        {0xF70E, 161},
        {0xF70F, 162},
        {0xF710, 163},
        {0xF711, 164},
        {0xF712, 165},
        {0xF713, 166},
        {0xF714, 167},
        {0xF715, 168},
        {0xF716, 169},
        {0xF717, 170},
        {0xF718, 171},
        {0xF719, 172},
        {0xF71A, 173},
        {0xF71B, 174},
        {0xF71C, 175},
        {0xF71D, 176},
        {0xF71E, 177},
        {0xF71F, 178},
        {0xF720, 179},
        {0xF721, 180},
        {0xF727, 129},
        {0xF728, 128},
        {0xF729, 148},
        {0xF72B, 149},
        {0xF72C, 146},
        {0xF72D, 147},
        {0xF730, 183},
        {0xF732, 141},
        {0xF734, 182},
        {0xF735, 137},
        {0xF738, 131},
        {0xF73F, 185},
        {0xF740, 184},
        {0xF743, 135},
        {0xF744, 136},
        {0xF746, 139},
};

static_assert(std::is_sorted(std::begin(CHARACTER_CODES), std::end(CHARACTER_CODES)),
              "looked up by binary search");

// The keypad's digit keys have AppKit key codes from 80 on.
constexpr unsigned short FIRST_KEYPAD_DIGIT_KEY = 80;

int digitCode(unichar digit, unsigned short keyCode) {
    return keyCode >= FIRST_KEYPAD_DIGIT_KEY ? digit + 34 : digit - 21;
}

int letterCode(unichar letter) {
    return letter >= 'a' ? letter - 'a' + 1 : letter - 'A' + 1;
}

}  // namespace

int translateKeyCode(unsigned short keyCode, ns::NSString* characters) {
    if (keyCode == CAPS_LOCK_KEY) {
        return CAPS_LOCK_CODE;
    }
    if (characters == nullptr || characters->length() == 0) {
        return 0;
    }
    const unichar character = characters->characterAtIndex(0);
    if (character >= '0' && character <= '9') {
        return digitCode(character, keyCode);
    }
    if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) {
        return letterCode(character);
    }
    for (const KeypadVariant& variant : KEYPAD_VARIANTS) {
        if (variant.character == character) {
            return keyCode == variant.keypadKey ? variant.keypadCode : variant.mainCode;
        }
    }
    auto found = std::lower_bound(std::begin(CHARACTER_CODES), std::end(CHARACTER_CODES), character,
                                  [](const auto& entry, unichar wanted) { return entry.first < wanted; });
    return found != std::end(CHARACTER_CODES) && found->first == character ? found->second : 0;
}

int translateNativeModifier(NSUInteger flags) {
    constexpr NSUInteger SHIFT = 1ul << 17;
    constexpr NSUInteger CONTROL = 1ul << 18;
    constexpr NSUInteger OPTION = 1ul << 19;
    constexpr NSUInteger COMMAND = 1ul << 20;
    return ((flags & SHIFT) != 0 ? 1 : 0) | ((flags & CONTROL) != 0 ? 2 : 0) |
           ((flags & COMMAND) != 0 ? 4 : 0) | ((flags & OPTION) != 0 ? 8 : 0);
}

bool isCapsLockPressed(NSUInteger flags) {
    return (flags & (1ul << 16)) != 0;
}

NSUInteger translateNativeMouseMask(NSUInteger mask) {
    constexpr NSUInteger RIGHT = 1ul << 1;
    constexpr NSUInteger MIDDLE = 1ul << 2;
    return (mask & ~(RIGHT | MIDDLE)) | ((mask & RIGHT) != 0 ? MIDDLE : 0) |
           ((mask & MIDDLE) != 0 ? RIGHT : 0);
}

}  // namespace HXKeyboardInput
