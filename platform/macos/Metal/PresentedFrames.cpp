#include "PresentedFrames.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace standin::metal {

namespace {

std::mutex framesLock;
std::vector<PresentedFrame> frames;

}  // namespace

void recordFrame(PresentedFrame frame) {
    std::lock_guard<std::mutex> hold(framesLock);
    if (const char* path = std::getenv(PRESENTED_FRAME_FILE_VARIABLE); path != nullptr && *path != '\0') {
        if (!writePng(frame, path)) {
            std::fprintf(stderr, "Metal stand-in: the presented frame could not be written to %s\n", path);
        }
    }
    frames.push_back(std::move(frame));
}

void forgetLayer(const ns::CAMetalLayer* layer) {
    std::lock_guard<std::mutex> hold(framesLock);
    for (PresentedFrame& frame : frames) {
        if (frame.layer == layer) {
            frame.layer = nullptr;
        }
    }
}

std::vector<PresentedFrame> presentedFrames() {
    std::lock_guard<std::mutex> hold(framesLock);
    return frames;
}

void clearPresentedFrames() {
    std::lock_guard<std::mutex> hold(framesLock);
    frames.clear();
}

std::uint32_t PresentedFrame::pixel(std::uint32_t x, std::uint32_t y) const {
    const std::uint8_t* bytes = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
    return static_cast<std::uint32_t>(bytes[3]) << 24 | static_cast<std::uint32_t>(bytes[2]) << 16 |
           static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[0];
}

}  // namespace standin::metal
