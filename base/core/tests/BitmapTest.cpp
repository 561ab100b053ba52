#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "base/core/Bitmap.h"

using namespace base::core;

namespace {

constexpr unsigned char PADDING = 0xA5;

// An 8-bit plane with one padding byte after each row, so that a routine that
// confuses stride and width reads or writes the padding.
struct TestPlane {
    TestPlane(int width, int height, std::vector<unsigned char> values)
        : width(width), height(height), stride(width + 1), bytes(height * stride, PADDING) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                at(x, y) = values[y * width + x];
            }
        }
    }
    TestPlane(int width, int height, unsigned char fill)
        : TestPlane(width, height, std::vector<unsigned char>(width * height, fill)) {}

    unsigned char& at(int x, int y) { return bytes[y * stride + x]; }

    // The pixels row after row, without the padding.
    std::vector<unsigned char> pixels() {
        std::vector<unsigned char> result;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                result.push_back(at(x, y));
            }
        }
        return result;
    }

    bool paddingIntact() {
        for (int y = 0; y < height; ++y) {
            if (at(width, y) != PADDING) {
                return false;
            }
        }
        return true;
    }

    int width;
    int height;
    int stride;
    std::vector<unsigned char> bytes;
};

// Convolves a single byte with a 1 x 1 kernel.
unsigned char convoluteByte(unsigned char value, short coefficient, int shift, ConvolutionMode mode,
                            float gamma) {
    unsigned char result = 0xEE;
    convolute(&result, &value, 1, 1, 1, 1, 1, shift, &coefficient, mode, 0, 0, gamma);
    return result;
}

struct IdentityCase {
    const char* name;
    ConvolutionMode mode;
    short coefficient;
    int shift;
};

class ConvoluteIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ConvoluteIdentityTest, MapsEveryByteToItself) {
    std::vector<unsigned char> allBytes;
    for (int value = 0; value < 256; ++value) {
        allBytes.push_back(value);
    }
    TestPlane source(16, 16, allBytes);
    TestPlane destination(16, 16, 0xEE);
    const short kernel[] = {GetParam().coefficient};
    convolute(destination.bytes.data(), source.bytes.data(), 16, 16, source.stride, 1, 1, GetParam().shift,
              kernel, GetParam().mode, 0, 0, 1.0f);
    EXPECT_EQ(destination.pixels(), allBytes);
    EXPECT_TRUE(destination.paddingIntact());
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteIdentityTest,
                         ::testing::Values(IdentityCase{"scaledOne", CONVOLUTION_SCALED_GAMMA, 1, 0},
                                           IdentityCase{"absolute256", CONVOLUTION_ABSOLUTE, 256, 8},
                                           IdentityCase{"absoluteMinus256", CONVOLUTION_ABSOLUTE, -256, 8}),
                         [](const auto& info) { return info.param.name; });

struct ScaledCase {
    const char* name;
    short coefficient;
    int shift;
    unsigned char source;
    float gamma;
    unsigned char expected;
};

class ConvoluteScaledGammaTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ConvoluteScaledGammaTest, MapsSum) {
    const ScaledCase& c = GetParam();
    EXPECT_EQ(convoluteByte(c.source, c.coefficient, c.shift, CONVOLUTION_SCALED_GAMMA, c.gamma), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteScaledGammaTest,
                         ::testing::Values(
                                 // trunc((128 / 255)^2 x 255) = trunc(64.25)
                                 ScaledCase{"gammaTwo", 1, 0, 128, 2.0f, 64},
                                 // trunc(sqrt(64 / 255) x 255) = trunc(127.75)
                                 ScaledCase{"gammaHalf", 1, 0, 64, 0.5f, 127},
                                 // 303 / (4 x 255) x 255 = 75.75
                                 ScaledCase{"scaledByShift", 3, 2, 101, 1.0f, 75},
                                 ScaledCase{"negativeSumClampsToZero", -1, 0, 200, 1.0f, 0},
                                 ScaledCase{"sumAboveRangeClampsToFull", 2, 0, 200, 1.0f, 255},
                                 // x^0 is 1, also for 0.
                                 ScaledCase{"gammaZero", 1, 0, 128, 0.0f, 255},
                                 ScaledCase{"gammaZeroOfZero", 1, 0, 0, 0.0f, 255},
                                 // (128 / 255)^-1 is about 2 and 0^-1 is infinite: both clamp to 1.
                                 ScaledCase{"negativeGamma", 1, 0, 128, -1.0f, 255},
                                 ScaledCase{"negativeGammaOfZero", 1, 0, 0, -1.0f, 255},
                                 ScaledCase{"nanGamma", 1, 0, 128, NAN, 0}),
                         [](const auto& info) { return info.param.name; });

struct AbsoluteCase {
    const char* name;
    short coefficient;
    int shift;
    unsigned char source;
    unsigned char expected;
};

class ConvoluteAbsoluteTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(ConvoluteAbsoluteTest, MapsSum) {
    const AbsoluteCase& c = GetParam();
    EXPECT_EQ(convoluteByte(c.source, c.coefficient, c.shift, CONVOLUTION_ABSOLUTE, 1.0f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteAbsoluteTest,
                         ::testing::Values(
                                 // 35 >> 2
                                 AbsoluteCase{"positive", 5, 2, 7, 8},
                                 // -35 >> 2 rounds toward minus infinity: -9.
                                 AbsoluteCase{"negativeShiftsArithmetically", -5, 2, 7, 9},
                                 AbsoluteCase{"capsAt255", -3, 0, 100, 255}),
                         [](const auto& info) { return info.param.name; });

struct BorderCase {
    const char* name;
    int width;
    int height;
    std::vector<unsigned char> source;
    int kernelWidth;
    int kernelHeight;
    std::vector<short> kernel;
    int originX;
    int originY;
    std::vector<unsigned char> expected;
};

class ConvoluteBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ConvoluteBorderTest, UsesOnlyPixelsInsideThePlane) {
    const BorderCase& c = GetParam();
    TestPlane source(c.width, c.height, c.source);
    TestPlane destination(c.width, c.height, 0xEE);
    convolute(destination.bytes.data(), source.bytes.data(), c.width, c.height, source.stride, c.kernelWidth,
              c.kernelHeight, 0, c.kernel.data(), CONVOLUTION_ABSOLUTE, c.originX, c.originY, 1.0f);
    EXPECT_EQ(destination.pixels(), c.expected);
    EXPECT_TRUE(destination.paddingIntact());
}

const std::vector<short> ONE_TO_NINE = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Over a plane of ones each output is the sum of the coefficients whose
// source pixel lies inside: 5+6+8+9 at the top-left corner, all of 4..9 along
// the top edge, and so on.
const std::vector<unsigned char> ONE_TO_NINE_OVER_ONES = {28, 39, 39, 24, 33, 45, 45, 27, 16, 21, 21, 12};

INSTANTIATE_TEST_SUITE_P(
        Bitmap, ConvoluteBorderTest,
        ::testing::Values(
                BorderCase{"centred", 4, 3, std::vector<unsigned char>(12, 1), 3, 3, ONE_TO_NINE, 1, 1,
                           ONE_TO_NINE_OVER_ONES},
                // p(x - 1) + 10 p(x)
                BorderCase{"originRightOfCentre", 3, 1, {1, 2, 3}, 2, 1, {1, 10}, 1, 0, {10, 21, 32}},
                // p(x + 1)
                BorderCase{"originOutsideKernel", 3, 1, {1, 2, 3}, 1, 1, {1}, -1, 0, {2, 3, 0}},
                BorderCase{"originFarOutside", 3, 1, {1, 2, 3}, 1, 1, {1}, INT_MIN, INT_MAX, {0, 0, 0}}),
        [](const auto& info) { return info.param.name; });

struct LargeSumCase {
    const char* name;
    int fullBytes;
    unsigned char lastByte;
    int shift;
    unsigned char expected;
};

class ConvoluteLargeSumTest : public ::testing::TestWithParam<LargeSumCase> {};

// A row of bytes under a kernel of -32768s as wide as the row, so that the
// first output sums all of them.
TEST_P(ConvoluteLargeSumTest, IsExact) {
    const LargeSumCase& c = GetParam();
    std::vector<unsigned char> source(c.fullBytes, 255);
    source.push_back(c.lastByte);
    const int width = source.size();
    const std::vector<short> kernel(width, -32768);
    std::vector<unsigned char> destination(width);
    convolute(destination.data(), source.data(), width, 1, width, width, 1, c.shift, kernel.data(),
              CONVOLUTION_ABSOLUTE, 0, 0, 1.0f);
    EXPECT_EQ(destination[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteLargeSumTest,
                         ::testing::Values(
                                 // -32768 x (257 x 255 + 1) = -2^31, whose magnitude caps at 255.
                                 LargeSumCase{"int32Minimum", 257, 1, 0, 255},
                                 // -32768 x (514 x 255 + 2) = -2^32, shifted by 30: -4.
                                 LargeSumCase{"beyond32Bits", 514, 2, 30, 4}),
                         [](const auto& info) { return info.param.name; });

struct EmptyKernelCase {
    const char* name;
    int kernelWidth;
    int kernelHeight;
    ConvolutionMode mode;
    float gamma;
    unsigned char fill;
};

class ConvoluteEmptyKernelTest : public ::testing::TestWithParam<EmptyKernelCase> {};

TEST_P(ConvoluteEmptyKernelTest, FillsWithMappedZero) {
    const EmptyKernelCase& c = GetParam();
    TestPlane source(3, 2, 9);
    TestPlane destination(3, 2, 0x55);
    convolute(destination.bytes.data(), source.bytes.data(), 3, 2, source.stride, c.kernelWidth,
              c.kernelHeight, 0, nullptr, c.mode, 0, 0, c.gamma);
    EXPECT_EQ(destination.pixels(), std::vector<unsigned char>(6, c.fill));
    EXPECT_TRUE(destination.paddingIntact());
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteEmptyKernelTest,
                         ::testing::Values(EmptyKernelCase{"noColumns", 0, 3, CONVOLUTION_ABSOLUTE, 1.0f, 0},
                                           EmptyKernelCase{"noRows", 3, 0, CONVOLUTION_SCALED_GAMMA, 2.0f, 0},
                                           // 0^-1 is infinite, which clamps to 1.
                                           EmptyKernelCase{"negativeWidthNegativeGamma", -1, 1,
                                                           CONVOLUTION_SCALED_GAMMA, -1.0f, 255}),
                         [](const auto& info) { return info.param.name; });

struct ConvolutionCall {
    const char* name;
    int width;
    int height;
    int stride;
    int shift;
    ConvolutionMode mode;
    bool withSource;
    bool withKernel;
};

class ConvoluteRejectedTest : public ::testing::TestWithParam<ConvolutionCall> {};

TEST_P(ConvoluteRejectedTest, WritesNothing) {
    const ConvolutionCall& c = GetParam();
    TestPlane source(4, 3, 1);
    TestPlane destination(4, 3, 0x55);
    const std::vector<unsigned char> before = destination.bytes;
    const short kernel[] = {1};
    convolute(destination.bytes.data(), c.withSource ? source.bytes.data() : nullptr, c.width, c.height,
              c.stride, 1, 1, c.shift, c.withKernel ? kernel : nullptr, c.mode, 0, 0, 1.0f);
    EXPECT_EQ(destination.bytes, before);
}

INSTANTIATE_TEST_SUITE_P(
        Bitmap, ConvoluteRejectedTest,
        ::testing::Values(ConvolutionCall{"zeroWidth", 0, 3, 5, 0, CONVOLUTION_ABSOLUTE, true, true},
                          ConvolutionCall{"negativeHeight", 4, -1, 5, 0, CONVOLUTION_ABSOLUTE, true, true},
                          ConvolutionCall{"strideBelowWidth", 4, 3, 3, 0, CONVOLUTION_ABSOLUTE, true, true},
                          ConvolutionCall{"negativeShift", 4, 3, 5, -1, CONVOLUTION_ABSOLUTE, true, true},
                          ConvolutionCall{"shift31", 4, 3, 5, 31, CONVOLUTION_SCALED_GAMMA, true, true},
                          ConvolutionCall{"unknownMode", 4, 3, 5, 0, static_cast<ConvolutionMode>(2), true,
                                          true},
                          ConvolutionCall{"noSource", 4, 3, 5, 0, CONVOLUTION_ABSOLUTE, false, true},
                          ConvolutionCall{"noKernel", 4, 3, 5, 0, CONVOLUTION_ABSOLUTE, true, false}),
        [](const auto& info) { return info.param.name; });

class ConvoluteOverlapTest : public ::testing::TestWithParam<int> {};

// The destination starts this many bytes after the source inside one buffer;
// the result must be the one of separate buffers.
TEST_P(ConvoluteOverlapTest, ReadsTheSourceAsItWas) {
    TestPlane plane(4, 3, 1);
    std::vector<unsigned char> buffer(3 * plane.bytes.size(), PADDING);
    unsigned char* source = buffer.data() + plane.bytes.size();
    std::copy(plane.bytes.begin(), plane.bytes.end(), source);
    unsigned char* destination = source + GetParam();
    convolute(destination, source, 4, 3, plane.stride, 3, 3, 0, ONE_TO_NINE.data(), CONVOLUTION_ABSOLUTE, 1,
              1, 1.0f);
    std::copy(destination, destination + plane.bytes.size(), plane.bytes.begin());
    EXPECT_EQ(plane.pixels(), ONE_TO_NINE_OVER_ONES);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConvoluteOverlapTest, ::testing::Values(0, 1, 5, -1, -5));

// Pixel (x, y) of an image holds 1000 y + x.
std::vector<int> numberedImage(int width, int height) {
    std::vector<int> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(1000 * y + x);
        }
    }
    return pixels;
}

struct Rect {
    int x;
    int y;
    int width;
    int height;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct ShiftCase {
    const char* name;
    int dx;
    int dy;
    int areaWidth;
    int areaHeight;
    int imageWidth;
    int imageHeight;
    // Where moved pixels land; every other pixel keeps its value.
    Rect moved;
};

class ShiftPixelsTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftPixelsTest, MovesArea) {
    const ShiftCase& c = GetParam();
    std::vector<int> pixels = numberedImage(c.imageWidth, c.imageHeight);
    shift32BitPixelData(c.dx, c.dy, pixels.data(), c.areaWidth, c.areaHeight, c.imageWidth, c.imageHeight);
    for (int y = 0; y < c.imageHeight; ++y) {
        for (int x = 0; x < c.imageWidth; ++x) {
            const int expected = c.moved.contains(x, y) ? 1000 * (y - c.dy) + x - c.dx : 1000 * y + x;
            ASSERT_EQ(pixels[y * c.imageWidth + x], expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Bitmap, ShiftPixelsTest,
        ::testing::Values(ShiftCase{"right", 3, 0, 10, 10, 10, 10, {3, 0, 7, 10}},
                          ShiftCase{"left", -3, 0, 10, 10, 10, 10, {0, 0, 7, 10}},
                          // Columns 0 to 5 fit to the right of column 4.
                          ShiftCase{"rightClippedToImage", 4, 0, 8, 6, 10, 10, {4, 0, 6, 6}},
                          ShiftCase{"upWholeRows", 0, -2, 10, 10, 10, 10, {0, 0, 10, 8}},
                          // Six rows, the last two from below the area.
                          ShiftCase{"upPartOfRows", 0, -2, 5, 6, 10, 10, {0, 0, 5, 6}},
                          // As one block only the area's rows 2 to 5 move.
                          ShiftCase{"upWholeRowsOfShortArea", 0, -2, 10, 6, 10, 12, {0, 0, 10, 4}},
                          ShiftCase{"downPartOfRows", 0, 4, 6, 8, 10, 10, {0, 4, 6, 6}},
                          ShiftCase{"downWholeRows", 0, 4, 7, 8, 7, 10, {0, 4, 7, 6}},
                          ShiftCase{"downRight", 2, 3, 6, 5, 12, 9, {2, 3, 6, 5}},
                          ShiftCase{"upLeft", -2, -3, 6, 5, 12, 9, {0, 0, 4, 5}},
                          ShiftCase{"downLeftClipped", -1, 6, 7, 5, 12, 9, {0, 6, 6, 3}},
                          ShiftCase{"upRightClipped", 8, -3, 6, 5, 12, 9, {8, 0, 4, 5}}),
        [](const auto& info) { return info.param.name; });

class ShiftPixelsRejectedTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftPixelsRejectedTest, MovesNothing) {
    const ShiftCase& c = GetParam();
    std::vector<int> pixels = numberedImage(6, 5);
    shift32BitPixelData(c.dx, c.dy, pixels.data(), c.areaWidth, c.areaHeight, c.imageWidth, c.imageHeight);
    EXPECT_EQ(pixels, numberedImage(6, 5));
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ShiftPixelsRejectedTest,
                         ::testing::Values(ShiftCase{"areaWiderThanImage", 1, 0, 7, 5, 6, 5, {}},
                                           ShiftCase{"areaTallerThanImage", 0, 1, 6, 6, 6, 5, {}},
                                           ShiftCase{"emptyArea", 1, 0, 0, 5, 6, 5, {}},
                                           ShiftCase{"dxBeyondImage", 7, 0, 6, 5, 6, 5, {}},
                                           ShiftCase{"dxBeyondArea", -4, 0, 3, 5, 6, 5, {}},
                                           ShiftCase{"dyBeyondImage", 0, 6, 6, 5, 6, 5, {}},
                                           ShiftCase{"dyBeyondArea", 0, -3, 6, 2, 6, 5, {}},
                                           ShiftCase{"mostNegativeAreaWidth", 0, 1, INT_MIN, 5, 6, 5, {}},
                                           ShiftCase{"mostNegativeAreaHeight", 1, 0, 6, INT_MIN, 6, 5, {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
