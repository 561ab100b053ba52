#include "windowing-system/graphics/skia/SkiaFonts.h"

#include <cstring>

#include <skia/core/SkData.h>
#include <skia/core/SkFontMetrics.h>
#include <skia/core/SkRect.h>

#include "windowing-system/graphics/skia/SkiaLibrary.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

// Makes a typeface under the library's lock: the font manager is shared by the process.
template <class Make>
SkiaFontFace* faceMadeBy(Make make) {
    SkiaLibrary* library = SkiaLibrary::getInstance();
    if (library == nullptr) {
        logSkia(base::core::LOG_ERROR, "fonts cannot be loaded before Skia is initialised");
        return nullptr;
    }
    sk_sp<SkTypeface> typeface;
    {
        base::core::ScopedLock lock(library->getMutex());
        typeface = make(library->getFontManager());
    }
    return typeface ? new SkiaFontFace(std::move(typeface)) : nullptr;
}

}  // namespace

SkiaFontFace* SkiaFontFace::loadFromFile(const char* path) {
    return faceMadeBy([path](SkFontMgr& fonts) { return fonts.makeFromFile(path, 0); });
}

SkiaFontFace* SkiaFontFace::loadFromData(const void* bytes, size_t size) {
    sk_sp<SkData> data = SkData::MakeWithCopy(bytes, size);
    return faceMadeBy([&data](SkFontMgr& fonts) { return fonts.makeFromData(std::move(data), 0); });
}

SkiaScaledFont::SkiaScaledFont(SkFont font) : font(std::move(font)) {
    this->font.setEdging(SkFont::Edging::kSubpixelAntiAlias);
    this->font.setBaselineSnap(true);
    this->font.setSubpixel(true);
    this->font.setHinting(SkFontHinting::kSlight);
    this->font.setForceAutoHinting(true);
}

SkFont SkiaScaledFont::copyFont() const {
    base::core::ScopedLock lock(mutex);
    return font;
}

SkiaFontExtents SkiaScaledFont::fontExtents() const {
    SkFontMetrics metrics{};
    {
        base::core::ScopedLock lock(mutex);
        font.getMetrics(&metrics);
    }
    // Skia's ascent is negative above the baseline; cairo's is positive.
    const double ascent = -static_cast<double>(metrics.fAscent);
    const double descent = metrics.fDescent;
    return {ascent, descent, (ascent + descent) + metrics.fLeading, metrics.fXMax, 0};
}

SkiaTextExtents SkiaScaledFont::textExtents(const char* utf8) const {
    SkRect bounds = SkRect::MakeEmpty();
    double advance = 0;
    {
        base::core::ScopedLock lock(mutex);
        advance = font.measureText(utf8, std::strlen(utf8), SkTextEncoding::kUTF8, &bounds);
    }
    const double height = static_cast<double>(bounds.fBottom) - bounds.fTop;
    // The y bearing is the bounds' height negated, not their top.
    return {bounds.fLeft, -height, static_cast<double>(bounds.fRight) - bounds.fLeft, height, advance, 0};
}

}  // namespace harlix::graphics
