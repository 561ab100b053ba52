#pragma once

#include <cstdint>

namespace harlix::gui {

// The plot area of one oscilloscope paint: a value range quantised to 0 to
// 65535 and mapped onto the rows between the margins, in single precision.
class OscilloscopePlot {
public:
    static constexpr uint16_t QUANTISED_MAX = 65535;

    OscilloscopePlot(int height, int topMargin, int bottomMargin, double rangeMin, double rangeMax);

    // (w - rangeMin) / (rangeMax - rangeMin) to 0..65535, truncated; values
    // at or beyond the range's ends (and NaN) give its ends (NaN the bottom).
    uint16_t quantise(float w) const;
    // The maximum maps to the top margin, the minimum to height - bottomMargin.
    float valueToY(uint16_t q) const;
    // y limited to the plot area, from the top margin down to height - bottomMargin.
    double limitToPlot(double y) const { return y < top ? top : (y < bottom ? y : bottom); }
    // The row of the fill's reference level yfill, quantised without any
    // conversion and limited to the plot area.
    double referenceY(double yfill) const;

    float getPlotHeight() const { return plotHeight; }

private:
    double rangeMin;
    double rangeMax;
    double top;
    double bottom;
    float plotHeight;
};

}  // namespace harlix::gui
