#pragma once

#include <skia/core/SkPaint.h>

#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

namespace harlix::testing {

// Fills, clips to and strokes its path as Skia does, with the path and the
// paint the output holds (the dashes with phase 0, the arcs as the output
// built them): what Skia draws without the cut to the box of what can show,
// the bound on dashes and the path moved near the origin.
class PlainSkiaOutput : public graphics::SkiaGraphicsOutput {
public:
    using SkiaGraphicsOutput::SkiaGraphicsOutput;
    void clip() override {
        canvas->clipPath(getStateStack().top().path.snapshot(), false);
        newPath();
    }
    void fill() override {
        fillPreserve();
        newPath();
    }
    void fillPreserve() override { drawPath(false); }
    void stroke() override {
        strokePreserve();
        newPath();
    }
    void strokePreserve() override { drawPath(true); }

private:
    void drawPath(bool stroked) {
        SkPaint paint(getStateStack().top().paint);
        paint.setStroke(stroked);
        canvas->drawPath(getStateStack().top().path.snapshot(), paint);
    }
};

}  // namespace harlix::testing
