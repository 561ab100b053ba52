#include "GraphicsScenes.h"

namespace harlix::bench {

std::vector<graphics::FillRect> smallRectangles(int count) {
    std::vector<graphics::FillRect> rectangles;
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>((i % 125) * 8);
        const auto y = static_cast<float>((i / 125) * 8);
        rectangles.push_back({x, y, x + 6, y + 6, 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8)});
    }
    return rectangles;
}

double widgetX(int w) {
    return (w % 12) * 84.0 + 4;
}

double widgetY(int w) {
    return (w / 12) * 76.0 + 4;
}

uint32_t levelColour(int w, int r) {
    return 0xFF00A000u + static_cast<uint32_t>((w * 7 + r * 13) & 0x5F);
}

testing::RenderCommandWriter uiFrame() {
    testing::RenderCommandWriter w;
    for (int i = 0; i < WIDGETS; ++i) {
        w.save().translate(widgetX(i), widgetY(i));
        w.setExactColor(0xFF2E3A46).roundedRectangle(0, 0, 80, 72, 6, 15).fill();
        w.setExactColor(0xFF6A8CAA).setLineWidth(1).rectangle(0.5, 0.5, 79, 71).stroke();
        w.setColorPattern(FRAME_GRADIENT).rectangle(4, 4, 72, 16).fill();
        w.setExactColor(0xFFE0A030)
                .moveTo(4, 60)
                .lineTo(20, 40)
                .curveTo(30, 30, 50, 70, 76, 36)
                .closePath()
                .stroke();
        for (int r = 0; r < RECTANGLES_PER_WIDGET; ++r) {
            const auto left = static_cast<float>(6 + r * 9);
            w.addFillRect(left, 44, left + 7, 68, levelColour(i, r));
        }
        w.drawText(6, 34, u"Input 3  -18.0 dB", 0xFFFFFFFF);
        w.restore();
    }
    return w;
}

}  // namespace harlix::bench
