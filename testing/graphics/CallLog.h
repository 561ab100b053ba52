#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/core/String.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

// What the recording objects of the graphics tests were asked to do, one line
// a call: the receiver's name, the call and its arguments, for example
// `out.translate(1.5, -2)` or `image.shiftArea(1, 2, 3, 4)`.
namespace harlix::testing {

// Numbers in their shortest exact form, strings quoted, colours as
// rgba(r, g, b, a), resources by name.
std::string describe(double value);
std::string describe(float value);
std::string describe(int value);
std::string describe(unsigned value);
std::string describe(long long value);
std::string describe(bool value);
std::string describe(const base::core::String& text);
std::string describe(const char* utf8);
std::string describe(const graphics::NativeRenderCommandColor& colour);
std::string describe(const graphics::NativeRenderCommandResource* resource);
std::string describe(const graphics::NativeRenderCommandRectangle<long long>& area);
std::string describe(const graphics::FillRect& rectangle);  // [left top right bottom aarrggbb]
template <class T>
std::string describe(std::span<const T> values) {
    std::string text = "[";
    for (const T& value : values) {
        text += (text.size() > 1 ? ", " : "") + describe(value);
    }
    return text + "]";
}

class CallLog {
public:
    template <class... Args>
    void record(std::string_view receiver, std::string_view call, const Args&... args) {
        std::string line = std::string(receiver) + "." + std::string(call) + "(";
        ((line += describe(args) + ", "), ...);
        if constexpr (sizeof...(Args) > 0) {
            line.resize(line.size() - 2);
        }
        lines_.push_back(line + ")");
    }

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// A recording object: it has a name and writes to a log.
class Recorder {
public:
    Recorder(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    virtual ~Recorder() = default;

    const std::string& name() const { return name_; }

protected:
    template <class... Args>
    void record(std::string_view call, const Args&... args) {
        log_.record(name_, call, args...);
    }
    CallLog& log() const { return log_; }

private:
    CallLog& log_;
    std::string name_;
};

}  // namespace harlix::testing
