package com.harlix.graphics;

/** The measurements of a font at its size, as the graphics library returns them. */
public final class FontExtents {
    public final double ascent;
    public final double descent;
    public final double height;
    public final double maxXAdvance;
    public final double maxYAdvance;

    public FontExtents(double ascent, double descent, double height, double maxXAdvance, double maxYAdvance) {
        this.ascent = ascent;
        this.descent = descent;
        this.height = height;
        this.maxXAdvance = maxXAdvance;
        this.maxYAdvance = maxYAdvance;
    }
}
