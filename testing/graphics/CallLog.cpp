#include "graphics/CallLog.h"

#include <format>

namespace harlix::testing {

std::string describe(double value) {
    return std::format("{}", value);
}

std::string describe(float value) {
    return std::format("{}", value);
}

std::string describe(int value) {
    return std::to_string(value);
}

std::string describe(unsigned value) {
    return std::to_string(value);
}

std::string describe(long long value) {
    return std::to_string(value);
}

std::string describe(bool value) {
    return value ? "true" : "false";
}

std::string describe(const base::core::String& text) {
    return describe(text.getStdString().c_str());
}

std::string describe(const char* utf8) {
    return "\"" + std::string(utf8) + "\"";
}

std::string describe(const graphics::NativeRenderCommandColor& colour) {
    return std::format("rgba({}, {}, {}, {})", colour.r, colour.g, colour.b, colour.a);
}

std::string describe(const graphics::NativeRenderCommandRectangle<long long>& area) {
    return std::format("[{} {} {} {}]", area.x, area.y, area.width, area.height);
}

std::string describe(const graphics::FillRect& rectangle) {
    return std::format("[{} {} {} {} {:08x}]", rectangle.left, rectangle.top, rectangle.right,
                       rectangle.bottom, rectangle.argb);
}

std::string describe(const graphics::NativeRenderCommandResource* resource) {
    const auto* recorder = dynamic_cast<const Recorder*>(resource);
    return recorder != nullptr ? recorder->name() : resource != nullptr ? "unnamed" : "null";
}

}  // namespace harlix::testing
