#pragma once

#include <deque>
#include <vector>

#include <skia/core/SkFont.h>
#include <skia/core/SkPaint.h>
#include <skia/core/SkPathBuilder.h>

#include "base/core/Object.h"
#include "windowing-system/graphics/skia/SkiaPatterns.h"

namespace harlix::graphics {

// The drawing state of a Skia output, saved and restored with the canvas.
class SkiaStateStack {
public:
    struct State {
        // Drawing operations never change it; they draw with a copy.
        SkPaint paint;
        // The current path in the canvas's local coordinates; its fill type is
        // the fill rule.
        SkPathBuilder path;
        SkFont font;
        base::core::SmartPtr<SkiaPattern> pattern;
        // The intervals of the paint's dash effect; none without one.
        std::vector<float> dashes;
    };

    SkiaStateStack() {
        current.paint.setAntiAlias(true);
        current.paint.setStrokeMiter(10);
    }

    State& top() { return current; }
    void push() { saved.push_back(current); }
    // With nothing saved the current state stays.
    void pop() {
        if (!saved.empty()) {
            current = std::move(saved.back());
            saved.pop_back();
        }
    }
    size_t savedCount() const { return saved.size(); }

private:
    State current;
    std::deque<State> saved;
};

}  // namespace harlix::graphics
