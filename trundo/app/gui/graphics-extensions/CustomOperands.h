#pragma once

#include <cstdint>

#include "trundo/app/document/graphics-extensions/NumericDomain.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::gui {

// Typed reads of a custom method's operands from the running command stream,
// little-endian; resources by id through the executor's typed lookup.
class CustomOperands {
public:
    explicit CustomOperands(graphics::CustomCommandParameters& parameters)
        : executor(parameters.executor), in(parameters.stream) {}

    int32_t i32() { return graphics::readLittleEndian<int32_t>(in); }
    int64_t i64() { return graphics::readLittleEndian<int64_t>(in); }
    double f64() { return graphics::readLittleEndian<double>(in); }
    bool boolean() { return in.readBool(); }
    // 0xAARRGGBB.
    uint32_t argb() { return graphics::readLittleEndian<uint32_t>(in); }
    document::NumericDomain domain() { return static_cast<document::NumericDomain>(i32()); }
    template <class T>
    T* resource() {
        return executor.readResource<T>();
    }

private:
    graphics::NativeRenderCommandExecutor& executor;
    base::core::MemoryInputStream& in;
};

}  // namespace harlix::gui
