#pragma once

#include <cstddef>

#include <skia/core/SkFont.h>
#include <skia/core/SkFontTypes.h>
#include <skia/core/SkRefCnt.h>
#include <skia/core/SkTypeface.h>

#include "base/core/Mutex.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

namespace harlix::graphics {

// A typeface loaded through the process's font manager: a handle Java holds,
// and, copied, a resource that setFontFace draws with.
class SkiaFontFace final : public NativeRenderCommandFontFace {
public:
    explicit SkiaFontFace(sk_sp<SkTypeface> typeface) : typeface(std::move(typeface)) {}
    const sk_sp<SkTypeface>& getTypeface() const { return typeface; }

    // The face in the file, face index 0; null when the font manager cannot read it.
    static SkiaFontFace* loadFromFile(const char* path);
    // The same from a copy of the bytes.
    static SkiaFontFace* loadFromData(const void* bytes, size_t size);

private:
    sk_sp<SkTypeface> typeface;
};

// The measurements of a font at its size, as cairo's font extents report them.
struct SkiaFontExtents {
    double ascent;
    double descent;
    double height;
    double maxXAdvance;
    double maxYAdvance;
};

// The measurements of a piece of text, as cairo's text extents report them.
struct SkiaTextExtents {
    double xBearing;
    double yBearing;
    double width;
    double height;
    double xAdvance;
    double yAdvance;
};

// A typeface at a size, always with the same rendering settings: Java measures
// text with it on its own threads while a render thread copies it, so both
// take its lock. Its font never changes after construction.
class SkiaScaledFont final : public NativeRenderCommandScaledFont {
public:
    // The font with subpixel anti-aliasing, baseline snap, subpixel
    // positioning and slight, forced automatic hinting, whatever it held.
    explicit SkiaScaledFont(SkFont font);

    // The font, copied under the lock.
    SkFont copyFont() const;
    // The font without taking the lock, for a copy of this scaled font.
    const SkFont& peekFont() const { return font; }

    SkiaFontExtents fontExtents() const;
    // The text, UTF-8, up to its first zero byte.
    SkiaTextExtents textExtents(const char* utf8) const;

private:
    mutable base::core::Mutex mutex;
    SkFont font;
};

}  // namespace harlix::graphics
