#pragma once

#include <Foundation/NSObject.h>
#include <Metal/MTLDevice.h>
#include <QuartzCore/CAMetalLayer.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The test side of the Metal and QuartzCore stand-in: read back the frames
// that were presented, write them as PNG files, count live objects and make
// the device or the drawables fail to come.

namespace standin::metal {

// What a drawable's texture held when the drawable was presented.
struct PresentedFrame {
    // The layer that handed out the drawable; null once that layer is gone.
    const ns::CAMetalLayer* layer = nullptr;
    std::uint64_t drawableID = 0;
    // The label of the command buffer that presented it; empty for the
    // drawable's own present().
    std::string label;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width x height pixels, 4 bytes each in the order blue, green, red,
    // alpha whatever the texture's pixel format, rows top to bottom without
    // padding (row stride width x 4).
    std::vector<std::uint8_t> bgra;

    // The pixel at (x, y) as 0xAARRGGBB.
    NS_STANDIN_EXPORT std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const;
};

// The environment variable that names a PNG file: every frame presented is
// written there as it is presented (writePng), so that the last one stays
// for a person to look at.
inline constexpr const char* PRESENTED_FRAME_FILE_VARIABLE = "HARLIX_PRESENTED_FRAME_FILE";

// Every frame presented since the start or the last clearPresentedFrames,
// in the order they were presented.
NS_STANDIN_EXPORT std::vector<PresentedFrame> presentedFrames();
NS_STANDIN_EXPORT void clearPresentedFrames();

// Writes the frame as an 8-bit RGBA PNG file. On failure nothing is left at
// path and the result is false.
NS_STANDIN_EXPORT bool writePng(const PresentedFrame& frame, const std::string& path);

// The devices of the GPU captures started since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<const ns::MTLDevice*> takeCapturedDevices();

// Metal display links on a run loop now: added and not yet invalidated.
NS_STANDIN_EXPORT std::size_t scheduledDisplayLinkCount();
// Waits until exactly `count` Metal display links are on run loops, so that a
// test moves the clock on only once the links it started can see it. Answers
// false when they are not within ten seconds.
[[nodiscard]] NS_STANDIN_EXPORT bool waitForScheduledDisplayLinks(std::size_t count);

// While set, MTLCreateSystemDefaultDevice returns null: a machine without GPU.
NS_STANDIN_EXPORT void setNoDeviceAvailable(bool noDevice);
// The next `times` calls of nextDrawable, on any layer, return null.
NS_STANDIN_EXPORT void failNextDrawables(int times);
// Forgets both.
NS_STANDIN_EXPORT void clearInjectedFailures();

}  // namespace standin::metal
