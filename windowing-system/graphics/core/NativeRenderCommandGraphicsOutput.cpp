#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/core/Debug.h"

namespace harlix::graphics {

namespace {

constexpr double QUARTER_PI = 0.7853981633974483;
constexpr double SQRT_HALF = 0.7071067811865476;
// More stripes than the pixels along the diagonal of the largest target.
constexpr double MAX_DRAWN_STRIPES = 65536;
constexpr int FILL_RULE_EVEN_ODD = 1;
constexpr unsigned LINE_CAP_ROUND = 1;

}  // namespace

float NativeRenderCommandGraphicsOutput::adjustColorChannel(float c) const {
    return adjustColorChannel(c, midtones, blacklevel);
}

float NativeRenderCommandGraphicsOutput::adjustColorChannel(float c, float k, float m) {
    const float adjusted = ((c - 1.0f) * (k * c) + c) * (1.0f - m) + m;
    // An adjustment that is no number (or infinite where the channel is 0 or
    // 1) leaves the channel as it is.
    return std::clamp(std::isnan(adjusted) ? c : adjusted, 0.0f, 1.0f);
}

NativeRenderCommandColor NativeRenderCommandGraphicsOutput::adjustColor(
        const NativeRenderCommandColor& colour) const {
    return adjustColor(colour, midtones, blacklevel);
}

NativeRenderCommandColor NativeRenderCommandGraphicsOutput::adjustColor(
        const NativeRenderCommandColor& colour, float k, float m) {
    return {adjustColorChannel(colour.r, k, m), adjustColorChannel(colour.g, k, m),
            adjustColorChannel(colour.b, k, m), colour.a};
}

void NativeRenderCommandGraphicsOutput::paintStripedRect(long long x, long long y, int width, int height,
                                                         const NativeRenderCommandColor& a,
                                                         const NativeRenderCommandColor& b, long long offset,
                                                         int stripeWidth) {
    // A stripe width that is not positive would never advance.
    if (width == 0 || height == 0 || stripeWidth <= 0) {
        return;
    }
    save();
    translate(static_cast<double>(x), static_cast<double>(y));
    rectangle(0, 0, width, height);
    clip();
    rotate(QUARTER_PI);
    setFillRule(FILL_RULE_EVEN_ODD);
    setLineWidth(stripeWidth);
    setLineCap(LINE_CAP_ROUND);
    // In 64 bits: the two sides may add up past what 32 bits hold.
    const double limit = static_cast<double>(int64_t{width} + height);
    const NativeRenderCommandColor colours[2] = {adjustColor(a), adjustColor(b)};
    double t = static_cast<double>(offset % stripeWidth - stripeWidth);
    double end = limit;
    int64_t stripe = 0;
    // A stripe wholly outside the visible extents (along the rotated x axis)
    // changes no pixel: skipping those makes a rectangle far larger than the
    // target cost what its visible part does. One is kept on either side, in
    // case the extents were rounded.
    if (const std::optional<Extents> visible = getVisibleExtents()) {
        const double hidden = std::floor((std::min(visible->left, limit) - t) / stripeWidth);
        if (hidden > 1) {
            stripe = static_cast<int64_t>(hidden) - 1;
            t += static_cast<double>(stripe) * stripeWidth;
        }
        end = std::min(limit, visible->right + stripeWidth);
    }
    // Stripes so fine that more of them cross the visible part than any
    // target has pixels along it (a transform that shrinks the rectangle to
    // almost nothing) cannot be told apart: they are widened until at most
    // MAX_DRAWN_STRIPES cover that part, so that no stream can keep this loop
    // going for hours. Nor can stripes narrower than a pixel of the target
    // across (a transform that squashes the rectangle along them): they are
    // widened to a pixel, so that no more are filled than the target has
    // pixels across them.
    const double drawnWidth =
            std::max({static_cast<double>(stripeWidth), (end - t) / MAX_DRAWN_STRIPES, userXPerPixel()});
    // In double: the width may be the one int whose negation an int cannot hold.
    const double top = -static_cast<double>(width) * SQRT_HALF;
    for (; t < end; ++stripe) {
        rectangle(t, top, drawnWidth, limit * SQRT_HALF);
        doSetColor(colours[stripe % 2]);
        fill();
        t += drawnWidth;
    }
    restore();
}

std::optional<NativeRenderCommandGraphicsOutput::Extents>
NativeRenderCommandGraphicsOutput::getVisibleExtents() const {
    return std::nullopt;
}

double NativeRenderCommandGraphicsOutput::userXPerPixel() const {
    return 0;
}

void NativeRenderCommandGraphicsOutput::blurRect(int, int, int, int, float, float) {}

void NativeRenderCommandGraphicsOutput::embossRoundedRectangle(double, double, double, double, double,
                                                               const NativeRenderCommandColor&,
                                                               const NativeRenderCommandColor&, int) {
    HX_ASSERT(false, "Not implemented");
}

NativeRenderCommandGraphicsOutput::BatchBlockHeader NativeRenderCommandGraphicsOutput::readBatchBlockHeader(
        base::core::MemoryInputStream& stream) {
    BatchBlockHeader header{};
    header.dataMode = stream.readByte();
    header.quadCount = stream.readInt32();
    header.dataSize = stream.readInt32();
    return header;
}

void NativeRenderCommandGraphicsOutput::batchedCommands(base::core::MemoryInputStream& stream) {
    // The quad count matters only to backends that draw the data.
    const BatchBlockHeader header = readBatchBlockHeader(stream);
    if (header.dataMode == BATCH_DATA_INLINE) {
        stream.skipBytes(std::min<uint64_t>(static_cast<uint32_t>(header.dataSize), stream.remaining()));
    } else if (header.dataMode == BATCH_DATA_NATIVE) {
        stream.readInt64();
    }
}

}  // namespace harlix::graphics
