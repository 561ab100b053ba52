package com.harlix.base.geom;

/** A rectangle in single precision, as the graphics library returns it. */
public final class FloatRectangle {
    public final float x;
    public final float y;
    public final float width;
    public final float height;

    public FloatRectangle(float x, float y, float width, float height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
    }
}
