#include "trundo/app/gui/graphics-extensions/OscilloscopePlot.h"

#include "trundo/app/gui/graphics-extensions/ClampedConversion.h"

namespace harlix::gui {

OscilloscopePlot::OscilloscopePlot(int height, int topMargin, int bottomMargin, double rangeMin,
                                   double rangeMax)
    : rangeMin(rangeMin),
      rangeMax(rangeMax),
      top(topMargin),
      bottom(static_cast<double>(height) - bottomMargin),
      plotHeight(static_cast<float>(static_cast<double>(height) - topMargin - bottomMargin)) {}

uint16_t OscilloscopePlot::quantise(float w) const {
    const auto t = static_cast<float>((w - rangeMin) / (rangeMax - rangeMin));
    return static_cast<uint16_t>(truncateInto(t * 65535.0f, 0, QUANTISED_MAX));
}

float OscilloscopePlot::valueToY(uint16_t q) const {
    return (1 - q * (1.0f / 65535)) * plotHeight + static_cast<float>(top);
}

double OscilloscopePlot::referenceY(double yfill) const {
    return limitToPlot(valueToY(quantise(static_cast<float>(yfill))));
}

}  // namespace harlix::gui
