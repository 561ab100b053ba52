#pragma once

#include <cstring>
#include <string_view>
#include <utility>

#include <skia/core/SkData.h>
#include <skia/core/SkRefCnt.h>

namespace harlix::graphics {

// The uniform block of a runtime effect or mesh program, zero at first.
// A value is written only where the program declares a uniform of that name
// and of the value's size, so that a program and its caller that disagree
// leave the uniform at zero instead of writing past it.
template <class Program>
class SkiaUniforms {
public:
    explicit SkiaUniforms(const Program& program)
        : program(program), data(SkData::MakeZeroInitialized(program.uniformSize())) {}

    template <class T>
    SkiaUniforms& set(std::string_view name, const T& value) {
        const auto* uniform = program.findUniform(name);
        if (uniform != nullptr && uniform->sizeInBytes() == sizeof(T)) {
            std::memcpy(static_cast<char*>(data->writable_data()) + uniform->offset, &value, sizeof(T));
        }
        return *this;
    }

    sk_sp<const SkData> take() { return std::move(data); }

private:
    const Program& program;
    sk_sp<SkData> data;
};

}  // namespace harlix::graphics
