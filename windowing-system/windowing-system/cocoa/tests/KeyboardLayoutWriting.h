#pragma once

#include <Carbon/Carbon.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "KeyboardLayouts.h"

// Writes a layout field by field, for the shapes that no builder makes: the
// layout's header and the keyboard types, each made by `typeOf` from its
// number, then what the test puts after them.
class LayoutWriter {
public:
    LayoutWriter(std::size_t types, const std::function<UCKeyboardTypeHeader(std::size_t)>& typeOf) {
        put<UInt16>(kUCKeyLayoutHeaderFormat);
        put<UInt16>(0);
        put<UInt32>(0);
        put<UInt32>(static_cast<UInt32>(types));
        for (std::size_t i = 0; i < types; ++i) {
            put(typeOf(i));
        }
    }

    // Where the header of the keyboard type lies, and where what follows
    // the last of `types` begins.
    static std::size_t headerAt(std::size_t type) {
        return offsetof(UCKeyboardLayout, keyboardTypeList) + type * sizeof(UCKeyboardTypeHeader);
    }

    template <typename T>
    void put(T value) {
        const std::size_t at = mBytes.size();
        mBytes.resize(at + sizeof(T));
        std::memcpy(mBytes.data() + at, &value, sizeof(T));
    }

    std::vector<UInt8> take() { return std::move(mBytes); }

private:
    std::vector<UInt8> mBytes;
};

// The system's search of the layout, within its size.
inline UInt16 keyCodeIn(const std::vector<UInt8>& layout, UniChar c) {
    return keyCodeForCharInLayout(c, reinterpret_cast<const UCKeyboardLayout*>(layout.data()), layout.size());
}
