#pragma once

#include <cairo.h>

#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {

// Hands every fill, clip and stroke to cairo as it is: what cairo draws
// without the cut to the box of what can show and the bound on dashes.
class PlainCairoOutput : public graphics::CairoNativeGraphicsOutput {
public:
    using CairoNativeGraphicsOutput::CairoNativeGraphicsOutput;
    void clip() override { cairo_clip(getCairoContext()); }
    void fill() override { cairo_fill(getCairoContext()); }
    void fillPreserve() override { cairo_fill_preserve(getCairoContext()); }
    void stroke() override { cairo_stroke(getCairoContext()); }
    void strokePreserve() override { cairo_stroke_preserve(getCairoContext()); }
};

}  // namespace harlix::testing
