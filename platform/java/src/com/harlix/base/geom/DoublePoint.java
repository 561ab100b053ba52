package com.harlix.base.geom;

/** A point in double precision; the graphics library reads and writes its fields. */
public final class DoublePoint {
    public double mX;
    public double mY;

    public DoublePoint(double x, double y) {
        mX = x;
        mY = y;
    }
}
