#include "base/core/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace base::core {

namespace {

// Beyond this the scale factor 2^shift no longer fits a positive int.
constexpr int MAX_SHIFT = 30;

struct Plane {
    const unsigned char* pixels;
    int width;
    int height;
    std::ptrdiff_t stride;

    // Bytes from the first pixel to one past the last.
    std::size_t extent() const { return static_cast<std::size_t>((height - 1) * stride + width); }
};

struct Kernel {
    const short* coefficients;
    int width;
    int height;
    int originX;
    int originY;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// The kernel indices [first, end) that put the source pixel inside the plane
// for one output position along one axis. Computed in 64 bits so that any
// origin is safe.
struct IndexRange {
    int64_t first;
    int64_t end;

    bool isEmpty() const { return first >= end; }
};

IndexRange insideRange(int position, int origin, int kernelSize, int planeSize) {
    const int64_t offset = static_cast<int64_t>(position) - origin;
    return {std::max<int64_t>(0, -offset), std::min<int64_t>(kernelSize, planeSize - offset)};
}

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_add_overflow(a, b, &result)) {
        return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return result;
}

class AbsoluteMapping {
public:
    explicit AbsoluteMapping(int shift) : mShift(shift) {}

    unsigned char operator()(int64_t sum) const {
        // Capping before taking the magnitude keeps the most negative sum defined.
        const int64_t capped = std::clamp<int64_t>(sum >> mShift, -255, 255);
        return static_cast<unsigned char>(capped < 0 ? -capped : capped);
    }

private:
    int mShift;
};

class ScaledGammaMapping {
public:
    ScaledGammaMapping(int shift, float gamma)
        : mFactor(1.0f / (static_cast<float>(1 << shift) * 255.0f)), mGamma(gamma) {}

    unsigned char operator()(int64_t sum) const {
        float value = std::clamp(static_cast<float>(sum) * mFactor, 0.0f, 1.0f);
        if (mGamma != 1.0f) {
            value = std::pow(value, mGamma);
        }
        // A gamma of zero or below takes the power above 1 (up to infinity) and
        // a NaN gamma makes it NaN: clamp again so the conversion stays defined.
        if (!(value > 0.0f)) {
            return 0;
        }
        if (value >= 1.0f) {
            return 255;
        }
        return static_cast<unsigned char>(value * 255.0f);
    }

private:
    float mFactor;
    float mGamma;
};

// Each product fits 24 bits and a kernel row has fewer than 2^31 of them, so a
// row's sum cannot overflow 64 bits; only the sum over rows is saturated.
template <class Mapping>
void convolvePlane(unsigned char* destination, const Plane& source, const Kernel& kernel, Mapping map) {
    for (int y = 0; y < source.height; ++y) {
        const IndexRange rows = insideRange(y, kernel.originY, kernel.height, source.height);
        unsigned char* out = destination + y * source.stride;
        for (int x = 0; x < source.width; ++x) {
            const IndexRange columns = insideRange(x, kernel.originX, kernel.width, source.width);
            int64_t sum = 0;
            if (!columns.isEmpty()) {
                const int64_t count = columns.end - columns.first;
                const int64_t firstSourceColumn = x + columns.first - kernel.originX;
                for (int64_t ky = rows.first; ky < rows.end; ++ky) {
                    const short* coefficients = kernel.coefficients + ky * kernel.width + columns.first;
                    const unsigned char* pixels =
                            source.pixels + (y + ky - kernel.originY) * source.stride + firstSourceColumn;
                    int64_t rowSum = 0;
                    for (int64_t i = 0; i < count; ++i) {
                        rowSum += coefficients[i] * pixels[i];
                    }
                    sum = saturatingAdd(sum, rowSum);
                }
            }
            out[x] = map(sum);
        }
    }
}

bool overlaps(const unsigned char* a, const unsigned char* b, std::size_t extent) {
    const auto first = reinterpret_cast<std::uintptr_t>(a);
    const auto second = reinterpret_cast<std::uintptr_t>(b);
    return first < second + extent && second < first + extent;
}

template <class Mapping>
void convoluteWith(unsigned char* destination, Plane source, const Kernel& kernel, Mapping map) {
    if (kernel.isEmpty()) {
        const unsigned char fill = map(0);
        for (int y = 0; y < source.height; ++y) {
            std::memset(destination + y * source.stride, fill, source.width);
        }
        return;
    }
    // Output written over the source would feed into later sums.
    std::vector<unsigned char> copy;
    if (overlaps(destination, source.pixels, source.extent())) {
        copy.assign(source.pixels, source.pixels + source.extent());
        source.pixels = copy.data();
    }
    convolvePlane(destination, source, kernel, map);
}

// Moves rows [first, first + count) of the image to start at row target, as
// one block; the block may overlap itself.
void moveRowBlock(int* pixels, std::size_t rowLength, int first, int count, int target) {
    std::memmove(pixels + target * rowLength, pixels + first * rowLength, count * rowLength * sizeof(int));
}

void moveWholeRows(int dy, int* pixels, int areaHeight, int imageWidth, int imageHeight) {
    if (dy > 0) {
        moveRowBlock(pixels, imageWidth, 0, std::min(imageHeight - dy, areaHeight), dy);
    } else {
        moveRowBlock(pixels, imageWidth, -dy, areaHeight + dy, 0);
    }
}

void moveRowParts(int dx, int dy, int* pixels, int areaWidth, int areaHeight, int imageWidth,
                  int imageHeight) {
    const int columns = dx >= 0 ? std::min(imageWidth - dx, areaWidth) : areaWidth + dx;
    const std::size_t bytes = columns * sizeof(int);
    const std::size_t rowLength = imageWidth;
    int* const from = pixels + std::max(-dx, 0);
    int* const to = pixels + std::max(dx, 0);
    if (dy == 0) {
        for (int row = 0; row < areaHeight; ++row) {
            std::memmove(to + row * rowLength, from + row * rowLength, bytes);
        }
    } else if (dy > 0) {
        // Last row first, so no row is overwritten before it has moved.
        for (int row = std::min(imageHeight - dy, areaHeight) - 1; row >= 0; --row) {
            std::memcpy(to + (row + dy) * rowLength, from + row * rowLength, bytes);
        }
    } else {
        const int rows = std::min(imageHeight + dy, areaHeight);
        for (int row = 0; row < rows; ++row) {
            std::memcpy(to + row * rowLength, from + (row - dy) * rowLength, bytes);
        }
    }
}

}  // namespace

void convolute(unsigned char* destination, const unsigned char* source, int width, int height, int stride,
               int kernelWidth, int kernelHeight, int shift, const short* kernel, ConvolutionMode mode,
               int originX, int originY, float gamma) {
    const Plane plane{source, width, height, stride};
    const Kernel kernelShape{kernel, kernelWidth, kernelHeight, originX, originY};
    if (width <= 0 || height <= 0 || stride < width || shift < 0 || shift > MAX_SHIFT ||
        destination == nullptr) {
        return;
    }
    if (!kernelShape.isEmpty() && (source == nullptr || kernel == nullptr)) {
        return;
    }
    if (mode == CONVOLUTION_ABSOLUTE) {
        convoluteWith(destination, plane, kernelShape, AbsoluteMapping(shift));
    } else if (mode == CONVOLUTION_SCALED_GAMMA) {
        convoluteWith(destination, plane, kernelShape, ScaledGammaMapping(shift, gamma));
    }
}

void shift32BitPixelData(int dx, int dy, int* pixels, int areaWidth, int areaHeight, int imageWidth,
                         int imageHeight) {
    const bool areaInImage =
            areaWidth > 0 && areaWidth <= imageWidth && areaHeight > 0 && areaHeight <= imageHeight;
    // Negating the area's size is safe only once it is known to be positive.
    if (pixels == nullptr || !areaInImage) {
        return;
    }
    const bool shiftInRange = dx >= -areaWidth && dx <= imageWidth && dy >= -areaHeight && dy <= imageHeight;
    if (!shiftInRange || (dx == 0 && dy == 0)) {
        return;
    }
    if (dx == 0 && areaWidth == imageWidth) {
        moveWholeRows(dy, pixels, areaHeight, imageWidth, imageHeight);
    } else {
        moveRowParts(dx, dy, pixels, areaWidth, areaHeight, imageWidth, imageHeight);
    }
}

}  // namespace base::core
