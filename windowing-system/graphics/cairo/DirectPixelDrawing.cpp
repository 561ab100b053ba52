#include "windowing-system/graphics/cairo/DirectPixelDrawing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "base/core/Debug.h"
#include "windowing-system/graphics/cairo/DirectPixelTarget.h"
#include "windowing-system/graphics/core/LittleEndianRead.h"

namespace harlix::graphics {
namespace {

constexpr int MAX_WAVEFORM_PAIRS = 16;

// Rows per sample pair are counted, then shifted so that all pairs of the
// powers of two from 1 to 16 make full coverage, 256.
int coverageShift(int oversampling) {
    static constexpr std::array<int, 8> shifts = {7, 6, 8, 5, 8, 8, 8, 4};
    if (oversampling >= 2 && oversampling <= 16 && oversampling % 2 == 0) {
        return shifts[(oversampling - 2) / 2];
    }
    return 8;
}

void fillSpan(uint32_t* row, long long x0, long long x1, uint32_t argb, bool plainStore) {
    const uint32_t alpha = argb >> 24;
    for (long long x = x0; x < x1; ++x) {
        row[x] = plainStore ? argb : blendOpaque(row[x], argb, alpha);
    }
}

struct SamplePair {
    uint8_t low;
    uint8_t high;
};

// One column of the waveform: the rows from each pair's top to its bottom,
// blended by how many pairs cover the row.
void paintWaveformColumn(const DirectPixelTarget& target, long long column, double centre, double half,
                         const SamplePair* pairs, int pairCount, int shift, uint32_t argb) {
    std::array<long long, MAX_WAVEFORM_PAIRS> tops{};
    std::array<long long, MAX_WAVEFORM_PAIRS> bottoms{};
    long long first = LLONG_MAX;
    long long last = LLONG_MIN;
    for (int s = 0; s < pairCount; ++s) {
        const float high = static_cast<float>(pairs[s].high) / 255.0f;
        const float low = static_cast<float>(pairs[s].low) / 255.0f;
        tops[s] = truncateInto(centre - high * half, INT_MIN, INT_MAX);
        bottoms[s] = truncateInto(centre + low * half, INT_MIN, INT_MAX);
        first = std::min(first, tops[s]);
        last = std::max(last, bottoms[s]);
    }
    first = std::clamp<long long>(first, 0, target.getHeight());
    last = std::clamp<long long>(last, 0, target.getHeight() - 1);
    const uint32_t alpha = argb >> 24;
    const uint32_t weight = alpha + (alpha >> 7);
    for (long long y = first; y <= last; ++y) {
        uint32_t covering = 0;
        for (int s = 0; s < pairCount; ++s) {
            covering += tops[s] <= y && y <= bottoms[s] ? 1 : 0;
        }
        // Oversampling that is no power of two can count past full coverage.
        const uint32_t counted = std::min<uint32_t>(covering << shift, 256);
        const uint32_t coverage = (counted * weight) >> 8;
        uint32_t& pixel = target.row(static_cast<int>(y))[column];
        pixel = coverage == 256 ? argb : blendOpaque(pixel, argb, coverage);
    }
}

}  // namespace

void fillRectanglesDirectly(cairo_t* cr, const std::vector<FillRect>& rectangles) {
    DirectPixelTarget target(cr);
    if (rectangles.empty()) {
        return;
    }
    double deviceX = 0;
    double deviceY = 0;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    const auto dx = static_cast<float>(std::trunc(deviceX));
    const auto dy = static_cast<float>(std::trunc(deviceY));
    const int width = target.getWidth();
    const int height = target.getHeight();
    for (const FillRect& r : rectangles) {
        const long long x0 = truncateInto(r.left + dx, 0, width);
        const long long x1 = truncateInto(r.right + dx, 0, width);
        const long long y0 = truncateInto(r.top + dy, 0, height);
        const long long y1 = truncateInto(r.bottom + dy, 0, height);
        const bool plainStore = (r.argb >> 24) == 0xFF;
        for (long long y = y0; y < y1 && x0 < x1; ++y) {
            fillSpan(target.row(static_cast<int>(y)), x0, x1, r.argb, plainStore);
        }
    }
}

void fillRectangleDirectly(cairo_t* cr, long long x, long long y, int width, int height, uint32_t argb) {
    DirectPixelTarget target(cr);
    double deviceX = static_cast<double>(x);
    double deviceY = static_cast<double>(y);
    cairo_user_to_device(cr, &deviceX, &deviceY);
    const double left = std::trunc(deviceX);
    const double top = std::trunc(deviceY);
    const long long x0 = truncateInto(left, 0, target.getWidth());
    const long long x1 = truncateInto(left + width, 0, target.getWidth());
    const long long y0 = truncateInto(top, 0, target.getHeight());
    const long long y1 = truncateInto(top + height, 0, target.getHeight());
    for (long long row = y0; row < y1 && x0 < x1; ++row) {
        fillSpan(target.row(static_cast<int>(row)), x0, x1, argb, false);
    }
}

void paintWaveformDirectly(cairo_t* cr, long long x, long long y, int width, int height, int oversampling,
                           base::core::MemoryInputStream& stream) {
    DirectPixelTarget target(cr);
    stream.readBool();  // The variant: it does not change the drawing.
    double deviceX = static_cast<double>(x);
    double deviceY = static_cast<double>(y);
    cairo_user_to_device(cr, &deviceX, &deviceY);
    const long long px0 = truncateInto(deviceX, LLONG_MIN / 2, LLONG_MAX / 2);
    const long long py0 = truncateInto(deviceY, LLONG_MIN / 2, LLONG_MAX / 2);
    HX_ASSERT(oversampling <= 16, "");
    const int shift = coverageShift(oversampling);
    const double half = height * 0.5;
    const double centre = static_cast<double>(py0) + half;
    std::array<SamplePair, MAX_WAVEFORM_PAIRS> pairs{};
    for (int c = 0; c < width; ++c) {
        if (!stream.readBool()) {
            continue;
        }
        const auto argb = static_cast<uint32_t>(readLittleEndian<int32_t>(stream));
        int kept = 0;
        for (int s = 0; s < oversampling; ++s) {
            const SamplePair pair{readLittleEndian<uint8_t>(stream), readLittleEndian<uint8_t>(stream)};
            if (kept < MAX_WAVEFORM_PAIRS) {
                pairs[kept++] = pair;
            }
        }
        const long long column = px0 + c;
        if (kept > 0 && column >= 0 && column < target.getWidth()) {
            paintWaveformColumn(target, column, centre, half, pairs.data(), kept, shift, argb);
        }
    }
}

}  // namespace harlix::graphics
