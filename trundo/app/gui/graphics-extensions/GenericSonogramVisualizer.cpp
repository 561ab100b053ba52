#include "trundo/app/gui/graphics-extensions/GenericSonogramVisualizer.h"

#include <algorithm>

#include "trundo/app/gui/graphics-extensions/SonogramColumn.h"
#include "trundo/app/gui/graphics-extensions/SpectrumResampling.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::gui {

namespace {

constexpr int FILTER_FAST = 0;
constexpr double PAUSED_ALPHA = 0.5;

}  // namespace

void GenericSonogramVisualizer::paint(graphics::NativeRenderCommandGraphicsOutput* output,
                                      document::AbstractArrayReadoutVisualizationData* data,
                                      document::NumericDomain valueDomain, double valueMin, double valueMax,
                                      document::NumericDomain freqDomain, double freqMin, double freqMax,
                                      int width, int height, double sampleRate, double semitoneSpan,
                                      bool horizontal, graphics::NativeRenderCommandColor colourLow,
                                      graphics::NativeRenderCommandColor colourHigh, double exponent,
                                      double offsetFraction, bool paused) {
    const std::span<const float> values = data->getArrayValues();
    // An image without pixels has nothing to show and nowhere to write.
    if (values.empty() || width <= 0 || height <= 0) {
        return;
    }
    graphics::NativeRenderCommandOffScreenImage* target = imageOfSize(width, height);
    if (target == nullptr || target->getPixelDataAddress() == nullptr) {
        return;
    }
    if (paused) {
        output->paintOffscreenImageWithAlpha(target, 0, 0, PAUSED_ALPHA);
        target->finishedModifyingPixelData();
        return;
    }
    output->paintOffscreenImage(target, 0, 0, FILTER_FAST);
    // With the frequency axis horizontal no column is written: nothing shows
    // the values of this frame.
    if (!horizontal) {
        const SemitoneSpectrum semitones(values, valuesPerSemitone(height, semitoneSpan), sampleRate);
        // Read again now: the image's pending drawing (the paint above
        // included) must be done before its memory is written, and the image
        // told afterwards that the memory changed.
        auto* pixels = static_cast<uint32_t*>(target->getPixelDataAddress());
        writeSonogramColumn(pixels, width, height, semitones,
                            {valueDomain, valueMin, valueMax, freqDomain, freqMin, freqMax, colourLow,
                             colourHigh, exponent, offsetFraction});
        target->finishedModifyingPixelData();
        target->shiftArea(-1, 0, width, height);
    }
    output->paintOffscreenImage(target, 0, 0, FILTER_FAST);
    target->finishedModifyingPixelData();
}

graphics::NativeRenderCommandOffScreenImage* GenericSonogramVisualizer::imageOfSize(int width, int height) {
    if (image && (image->getWidth() != width || image->getHeight() != height)) {
        image.reset();
    }
    if (!image) {
        image.reset(executor->createOffScreenImageWithModifiablePixels(
                static_cast<unsigned>(width), static_cast<unsigned>(height), graphics::BITMAP_FORMAT_RGB24));
        if (!image) {
            return nullptr;
        }
        if (auto* pixels = static_cast<uint32_t*>(image->getPixelDataAddress())) {
            std::fill_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
            image->finishedModifyingPixelData();
        }
    }
    return image.get();
}

}  // namespace harlix::gui
