package com.harlix.graphics.cairo;

/**
 * Fills rectangles from Java through CairoGraphicsOutput's natives: a colour, a rectangle and a fill each.
 */
final class CairoRectanglesThroughput {
    /** Doubles per rectangle: x, y, width, height, red, green, blue, alpha. */
    static final int STRIDE = 8;

    private CairoRectanglesThroughput() {}

    /** Loads the binding for this class loader, as the application does for its own. */
    static void load(String library) {
        System.load(library);
    }

    static void fill(long cr, double[] rectangles) {
        for (int i = 0; i < rectangles.length; i += STRIDE) {
            CairoGraphicsOutput.setColor(
                    cr, rectangles[i + 4], rectangles[i + 5], rectangles[i + 6], rectangles[i + 7]);
            CairoGraphicsOutput.rectangle(
                    cr, rectangles[i], rectangles[i + 1], rectangles[i + 2], rectangles[i + 3]);
            CairoGraphicsOutput.fill(cr);
        }
    }
}
