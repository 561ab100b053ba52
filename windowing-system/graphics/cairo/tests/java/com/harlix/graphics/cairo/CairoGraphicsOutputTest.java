package com.harlix.graphics.cairo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.base.geom.DoublePoint;
import com.harlix.base.geom.DoubleRectangle;
import com.harlix.base.geom.FloatRectangle;
import java.nio.file.Path;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * CairoGraphicsOutput's natives on a context over a 100 x 80 image: the status rule with cairo's own texts,
 * the geometry queries, painting, and the values cairo's enumerations refuse.
 */
class CairoGraphicsOutputTest {
    private static final int WIDTH = 100;
    private static final int HEIGHT = 80;
    private static final int FILL_RULE_EVEN_ODD = 1;
    private static final int LINE_CAP_SQUARE = 2;
    private static final int LINE_JOIN_MITER = 0;
    private static final int LINE_JOIN_BEVEL = 2;
    private static final int OPERATOR_CLEAR = 0;
    private static final int ANTIALIAS_NONE = 1;
    private static final int FILTER_NEAREST = 3;
    private static final String INVALID_RESTORE = "cairo_restore() without matching cairo_save()";

    private CairoTestImage image;
    private long cr;

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
        CairoGraphicsOutput.init();
    }

    @BeforeEach
    void createContext() throws ReflectiveOperationException {
        image = new CairoTestImage(WIDTH, HEIGHT);
        cr = CairoGraphicsOutput.create(image.surface);
    }

    @AfterEach
    void disposeContext() throws ReflectiveOperationException {
        CairoGraphicsOutput.dispose(cr);
        image.close();
    }

    private static void assertRectangle(double x, double y, double width, double height, DoubleRectangle r) {
        assertEquals(x, r.x, 1e-9, "x");
        assertEquals(y, r.y, 1e-9, "y");
        assertEquals(width, r.width, 1e-9, "width");
        assertEquals(height, r.height, 1e-9, "height");
    }

    @Test
    void restoreWithoutSaveThrowsCairosTextAndTheContextStaysInError() {
        CairoException thrown = assertThrows(CairoException.class, () -> CairoGraphicsOutput.restore(cr));
        assertEquals(INVALID_RESTORE, thrown.getMessage());
        CairoException again = assertThrows(CairoException.class, () -> CairoGraphicsOutput.moveTo(cr, 1, 1));
        assertEquals(INVALID_RESTORE, again.getMessage());
    }

    @Test
    void saveAndRestoreInPairsKeepTheStateOfTheSave() {
        CairoGraphicsOutput.save(cr);
        CairoGraphicsOutput.translate(cr, 10, 20);
        CairoGraphicsOutput.restore(cr);
        DoublePoint point = new DoublePoint(1, 2);
        CairoGraphicsOutput.convertPositionToSurfacePosition(cr, point);
        assertEquals(1, point.mX);
        assertEquals(2, point.mY);
    }

    @Test
    void aNegativeDashThrowsCairosText() {
        CairoException thrown = assertThrows(
                CairoException.class, () -> CairoGraphicsOutput.setDash(cr, new double[] {4, -1}, 0));
        assertEquals("invalid value for a dash setting", thrown.getMessage());
    }

    /**
     * A horizontal line 2 units wide through row 10, dashed 2 on, 2 off; then the same line with no dashes.
     */
    @Test
    void anEmptyOrMissingDashArrayTurnsDashingOff() throws ReflectiveOperationException {
        CairoGraphicsOutput.setColor(cr, 0, 0, 1, 1);
        CairoGraphicsOutput.setLineWidth(cr, 2);
        CairoGraphicsOutput.setDash(cr, new double[] {2, 2}, 0);
        strokeRow(10);
        assertEquals(0xFF0000FF, image.pixel(1, 10));
        assertEquals(0, image.pixel(3, 10));
        CairoGraphicsOutput.setDash(cr, new double[0], 0);
        strokeRow(20);
        assertEquals(0xFF0000FF, image.pixel(3, 20));
        CairoGraphicsOutput.setDash(cr, new double[] {2, 2}, 0);
        CairoGraphicsOutput.setDash(cr, null, 0);
        strokeRow(30);
        assertEquals(0xFF0000FF, image.pixel(3, 30));
    }

    private void strokeRow(int y) {
        CairoGraphicsOutput.moveTo(cr, 0, y + 0.5);
        CairoGraphicsOutput.lineTo(cr, WIDTH, y + 0.5);
        CairoGraphicsOutput.stroke(cr);
    }

    @Test
    void fillExtentsAreThePathsBoxAndEmptyOnceFilled() {
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        assertRectangle(10, 20, 30, 40, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.fill(cr);
        assertRectangle(0, 0, 0, 0, CairoGraphicsOutput.getFillExtents(cr));
    }

    @Test
    void strokeExtentsCoverTheLineWidthAndTheCaps() {
        CairoGraphicsOutput.setLineWidth(cr, 4);
        CairoGraphicsOutput.moveTo(cr, 10, 50);
        CairoGraphicsOutput.lineTo(cr, 90, 50);
        assertRectangle(10, 48, 80, 4, CairoGraphicsOutput.getStrokeExtents(cr));
        CairoGraphicsOutput.setLineCap(cr, LINE_CAP_SQUARE);
        assertRectangle(8, 48, 84, 4, CairoGraphicsOutput.getStrokeExtents(cr));
    }

    /** A V whose mitred point reaches above its bevelled one; a miter limit of 1 bevels every join. */
    @Test
    void lineJoinsAndTheMiterLimitShapeTheStroke() {
        CairoGraphicsOutput.setLineWidth(cr, 10);
        CairoGraphicsOutput.moveTo(cr, 10, 70);
        CairoGraphicsOutput.lineTo(cr, 50, 30);
        CairoGraphicsOutput.lineTo(cr, 90, 70);
        CairoGraphicsOutput.setLineJoin(cr, LINE_JOIN_BEVEL);
        double bevelTop = CairoGraphicsOutput.getStrokeExtents(cr).y;
        CairoGraphicsOutput.setLineJoin(cr, LINE_JOIN_MITER);
        double miterTop = CairoGraphicsOutput.getStrokeExtents(cr).y;
        assertTrue(miterTop < bevelTop - 1, miterTop + " against " + bevelTop);
        CairoGraphicsOutput.setMiterLimit(cr, 1);
        assertEquals(bevelTop, CairoGraphicsOutput.getStrokeExtents(cr).y, 1e-9);
    }

    @Test
    void hitTestsFollowTheFillAndTheStroke() {
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        CairoGraphicsOutput.setLineWidth(cr, 4);
        assertTrue(CairoGraphicsOutput.isInFill(cr, 15, 25));
        assertFalse(CairoGraphicsOutput.isInFill(cr, 5, 25));
        assertTrue(CairoGraphicsOutput.isInStroke(cr, 11, 30));
        assertFalse(CairoGraphicsOutput.isInStroke(cr, 25, 40));
    }

    @Test
    void aContextInAnErrorStateAnswersFalseWithoutThrowing() {
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        assertThrows(CairoException.class, () -> CairoGraphicsOutput.restore(cr));
        assertFalse(CairoGraphicsOutput.isInFill(cr, 15, 25));
        assertFalse(CairoGraphicsOutput.isInStroke(cr, 10, 30));
    }

    /** Two nested squares drawn the same way round: winding fills the inner one, even-odd leaves a hole. */
    @Test
    void theFillRuleDecidesWhatANestedPathFills() {
        CairoGraphicsOutput.rectangle(cr, 0, 0, 60, 60);
        CairoGraphicsOutput.rectangle(cr, 20, 20, 20, 20);
        assertTrue(CairoGraphicsOutput.isInFill(cr, 30, 30));
        CairoGraphicsOutput.setFillRule(cr, FILL_RULE_EVEN_ODD);
        assertFalse(CairoGraphicsOutput.isInFill(cr, 30, 30));
        assertTrue(CairoGraphicsOutput.isInFill(cr, 10, 10));
    }

    @Test
    void clipBoundsFollowTheClipInUserSpace() {
        assertRectangle(0, 0, WIDTH, HEIGHT, CairoGraphicsOutput.getClipBounds(cr));
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        CairoGraphicsOutput.clipPreserve(cr);
        assertRectangle(10, 20, 30, 40, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.translate(cr, 5, 5);
        assertRectangle(5, 15, 30, 40, CairoGraphicsOutput.getClipBounds(cr));
        CairoGraphicsOutput.resetClip(cr);
        assertRectangle(-5, -5, WIDTH, HEIGHT, CairoGraphicsOutput.getClipBounds(cr));
        CairoGraphicsOutput.rectangle(cr, 0, 0, 10, 10);
        CairoGraphicsOutput.clip(cr);
        assertRectangle(0, 0, 0, 0, CairoGraphicsOutput.getFillExtents(cr));
        assertRectangle(0, 0, 10, 10, CairoGraphicsOutput.getClipBounds(cr));
    }

    /** At a scale of 3 the clip box is 100/3 x 80/3 units: each value rounded to single precision. */
    @Test
    void floatClipBoundsAreRoundedToSinglePrecision() {
        CairoGraphicsOutput.translate(cr, -1, -2);
        CairoGraphicsOutput.scale(cr, 3, 3);
        FloatRectangle bounds = CairoGraphicsOutput.getFloatClipBounds(cr);
        assertEquals((float) (1 / 3.0), bounds.x);
        assertEquals((float) (2 / 3.0), bounds.y);
        assertEquals((float) (WIDTH / 3.0), bounds.width);
        assertEquals((float) (HEIGHT / 3.0), bounds.height);
    }

    @Test
    void positionsAreConvertedThroughTheTransformation() {
        CairoGraphicsOutput.translate(cr, 10, 20);
        CairoGraphicsOutput.scale(cr, 2, 3);
        DoublePoint point = new DoublePoint(1, 1);
        CairoGraphicsOutput.convertPositionToSurfacePosition(cr, point);
        assertEquals(12, point.mX);
        assertEquals(23, point.mY);
        CairoGraphicsOutput.rotate(cr, Math.PI / 2);
        point = new DoublePoint(1, 0);
        CairoGraphicsOutput.convertPositionToSurfacePosition(cr, point);
        assertEquals(10, point.mX, 1e-12);
        assertEquals(23, point.mY, 1e-12);
    }

    @Test
    void noPointToConvertThrowsNullPointerException() {
        assertThrows(NullPointerException.class,
                () -> CairoGraphicsOutput.convertPositionToSurfacePosition(cr, null));
    }

    @Test
    void pathsAreBuiltFromLinesMovesAndClosures() {
        CairoGraphicsOutput.moveTo(cr, 10, 10);
        CairoGraphicsOutput.relLineTo(cr, 20, 0);
        CairoGraphicsOutput.relLineTo(cr, 0, 20);
        CairoGraphicsOutput.closePath(cr);
        assertRectangle(10, 10, 20, 20, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.moveTo(cr, 0, 0);
        CairoGraphicsOutput.relMoveTo(cr, 50, 50);
        CairoGraphicsOutput.lineTo(cr, 60, 50);
        CairoGraphicsOutput.lineTo(cr, 60, 60);
        assertRectangle(50, 50, 10, 10, CairoGraphicsOutput.getFillExtents(cr));
    }

    /**
     * The curve (0,0) (0,20) (20,20) (20,0) peaks at y 15 halfway; the relative one is the same 30 to the
     * right.
     */
    @Test
    void curvesAddTheirBezierSegments() {
        CairoGraphicsOutput.moveTo(cr, 0, 0);
        CairoGraphicsOutput.curveTo(cr, 0, 20, 20, 20, 20, 0);
        assertRectangle(0, 0, 20, 15, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.moveTo(cr, 30, 0);
        CairoGraphicsOutput.relCurveTo(cr, 0, 20, 20, 20, 20, 0);
        assertRectangle(30, 0, 20, 15, CairoGraphicsOutput.getFillExtents(cr));
    }

    /**
     * Quarter circles of radius 10 about (50, 40), from the centre, turning either way between 0 and 90
     * degrees.
     */
    @Test
    void arcsTurnInTheirDirection() {
        CairoGraphicsOutput.moveTo(cr, 50, 40);
        CairoGraphicsOutput.arc(cr, 50, 40, 10, 0, Math.PI / 2);
        assertRectangle(50, 40, 10, 10, roundedToFixedPoint(CairoGraphicsOutput.getFillExtents(cr)));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.moveTo(cr, 50, 40);
        CairoGraphicsOutput.arcNegative(cr, 50, 40, 10, 0, -Math.PI / 2);
        assertRectangle(50, 30, 10, 10, roundedToFixedPoint(CairoGraphicsOutput.getFillExtents(cr)));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.newSubPath(cr);
        CairoGraphicsOutput.arc(cr, 50, 40, 10, 0, 2 * Math.PI);
        assertRectangle(40, 30, 20, 20, roundedToFixedPoint(CairoGraphicsOutput.getFillExtents(cr)));
    }

    /** cairo keeps path points in 24.8 fixed point: a point on a circle lands on the nearest 1/256. */
    private static DoubleRectangle roundedToFixedPoint(DoubleRectangle r) {
        return new DoubleRectangle(Math.rint(r.x * 64) / 64, Math.rint(r.y * 64) / 64,
                Math.rint(r.width * 64) / 64, Math.rint(r.height * 64) / 64);
    }

    @Test
    void aCopiedPathIsAppendedAgain() {
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        long path = CairoGraphicsOutput.copyPath(cr);
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.arc(cr, 50, 40, 10, 0, 2 * Math.PI);
        long flat = CairoGraphicsOutput.copyPathFlat(cr);
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.appendPath(cr, path);
        assertRectangle(10, 20, 30, 40, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.appendPath(cr, flat);
        assertRectangle(40, 30, 20, 20, roundedToFixedPoint(CairoGraphicsOutput.getFillExtents(cr)));
        CairoPath.dispose(path);
        CairoPath.dispose(flat);
    }

    @Test
    void paintingCoversTheTarget() throws ReflectiveOperationException {
        CairoGraphicsOutput.setColor(cr, 1, 0, 0, 1);
        CairoGraphicsOutput.paint(cr);
        assertEquals(0, image.pixelsOtherThan(0xFFFF0000));
        CairoGraphicsOutput.setColor(cr, 0, 0, 1, 1);
        CairoGraphicsOutput.paintWithAlpha(cr, 0.5);
        int blended = image.pixel(0, 0);
        assertEquals(0xFF, blended >>> 24);
        assertEquals(0x80, (blended >> 16) & 0xFF, 1);
        assertEquals(0x80, blended & 0xFF, 1);
        CairoGraphicsOutput.setOperator(cr, OPERATOR_CLEAR);
        CairoGraphicsOutput.paint(cr);
        assertEquals(0, image.pixelsOtherThan(0));
    }

    @Test
    void fillRectangleFillsInItsColourAndLeavesItTheSource() throws ReflectiveOperationException {
        CairoGraphicsOutput.fillRectangle(cr, 10, 10, 5, 5, 0, 1, 0, 1);
        assertEquals(0xFF00FF00, image.pixel(10, 10));
        assertEquals(0xFF00FF00, image.pixel(14, 14));
        assertEquals(0, image.pixel(15, 15));
        assertEquals(25, image.pixelsOtherThan(0));
        CairoGraphicsOutput.rectangle(cr, 50, 50, 1, 1);
        CairoGraphicsOutput.fill(cr);
        assertEquals(0xFF00FF00, image.pixel(50, 50));
    }

    @Test
    void preservingOperationsKeepThePath() {
        CairoGraphicsOutput.rectangle(cr, 10, 20, 30, 40);
        CairoGraphicsOutput.fillPreserve(cr);
        assertRectangle(10, 20, 30, 40, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.strokePreserve(cr);
        assertRectangle(10, 20, 30, 40, CairoGraphicsOutput.getFillExtents(cr));
        CairoGraphicsOutput.stroke(cr);
        assertRectangle(0, 0, 0, 0, CairoGraphicsOutput.getFillExtents(cr));
    }

    @Test
    void anotherSurfaceIsPaintedAsSourceAndUsedAsMask() throws ReflectiveOperationException {
        try (CairoTestImage tile = new CairoTestImage(10, 10, 0xFF336699)) {
            CairoGraphicsOutput.setSourceSurface(cr, tile.surface, 50, 50);
            CairoGraphicsOutput.paint(cr);
            assertEquals(0xFF336699, image.pixel(55, 55));
            assertEquals(0, image.pixel(45, 45));
            CairoGraphicsOutput.setColor(cr, 0, 0, 1, 1);
            CairoGraphicsOutput.mask(cr, tile.surface, 20, 20);
            assertEquals(0xFF0000FF, image.pixel(25, 25));
            assertEquals(0, image.pixel(35, 35));
            assertEquals(200, image.pixelsOtherThan(0));
        }
    }

    /** A black and a white pixel scaled by 4: the nearest filter keeps the edge between them hard. */
    @Test
    void theImageFilterAppliesToTheSource() throws ReflectiveOperationException {
        try (CairoTestImage source = new CairoTestImage(2, 1, 0xFF000000)) {
            long sourceCr = CairoGraphicsOutput.create(source.surface);
            CairoGraphicsOutput.fillRectangle(sourceCr, 1, 0, 1, 1, 1, 1, 1, 1);
            CairoGraphicsOutput.dispose(sourceCr);
            CairoGraphicsOutput.scale(cr, 4, 4);
            CairoGraphicsOutput.setSourceSurface(cr, source.surface, 0, 0);
            CairoGraphicsOutput.setImageFilter(cr, FILTER_NEAREST);
            CairoGraphicsOutput.paint(cr);
            assertEquals(0xFF000000, image.pixel(3, 1));
            assertEquals(0xFFFFFFFF, image.pixel(4, 1));
        }
    }

    /**
     * A unit square at half-pixel offsets covers four pixels by a quarter each, unless antialiasing is off.
     */
    @Test
    void antialiasingOffCoversWholePixelsOnly() throws ReflectiveOperationException {
        CairoGraphicsOutput.setColor(cr, 0, 0, 0, 1);
        CairoGraphicsOutput.rectangle(cr, 10.5, 10.5, 1, 1);
        CairoGraphicsOutput.fill(cr);
        assertEquals(0x40, image.pixel(10, 10) >>> 24, 1);
        CairoGraphicsOutput.setAntialiasMode(cr, ANTIALIAS_NONE);
        CairoGraphicsOutput.rectangle(cr, 50.5, 50.5, 1, 1);
        CairoGraphicsOutput.fill(cr);
        for (int y = 49; y <= 52; y++) {
            for (int x = 49; x <= 52; x++) {
                int alpha = image.pixel(x, y) >>> 24;
                assertTrue(alpha == 0 || alpha == 0xFF, "alpha " + alpha + " at " + x + ", " + y);
            }
        }
        assertEquals(4 + 1, image.pixelsOtherThan(0));
    }

    @Test
    void aFinerToleranceStillDrawsTheSameCircle() {
        CairoGraphicsOutput.setTolerance(cr, 0.01);
        CairoGraphicsOutput.arc(cr, 50, 40, 10, 0, 2 * Math.PI);
        assertRectangle(40, 30, 20, 20, roundedToFixedPoint(CairoGraphicsOutput.getFillExtents(cr)));
    }

    private interface Setter {
        void set(long cr, int value);
    }

    /** Each setter of an enumeration, with the enumeration's name and its last value. */
    static Stream<Arguments> enumerationSetters() {
        return Stream.of(Arguments.of("cairo_fill_rule_t", 1, (Setter) CairoGraphicsOutput::setFillRule),
                Arguments.of("cairo_line_cap_t", 2, (Setter) CairoGraphicsOutput::setLineCap),
                Arguments.of("cairo_line_join_t", 2, (Setter) CairoGraphicsOutput::setLineJoin),
                Arguments.of("cairo_operator_t", 28, (Setter) CairoGraphicsOutput::setOperator),
                Arguments.of("cairo_antialias_t", 6, (Setter) CairoGraphicsOutput::setAntialiasMode),
                Arguments.of("cairo_filter_t", 5, (Setter) CairoGraphicsOutput::setImageFilter));
    }

    /** The first and last value are taken; one below and one above throw, and the context is not harmed. */
    @ParameterizedTest(name = "{0}")
    @MethodSource("enumerationSetters")
    void valuesOutsideAnEnumerationThrowAndChangeNothing(String enumeration, int last, Setter setter) {
        setter.set(cr, 0);
        setter.set(cr, last);
        for (int value : new int[] {-1, last + 1, 99}) {
            CairoException thrown = assertThrows(CairoException.class, () -> setter.set(cr, value));
            assertEquals("invalid value for an input " + enumeration + ": " + value, thrown.getMessage());
        }
        CairoGraphicsOutput.save(cr);
        CairoGraphicsOutput.restore(cr);
    }

    @Test
    void anUnknownFillRuleLeavesTheOneBefore() {
        CairoGraphicsOutput.setFillRule(cr, FILL_RULE_EVEN_ODD);
        assertThrows(CairoException.class, () -> CairoGraphicsOutput.setFillRule(cr, 2));
        CairoGraphicsOutput.rectangle(cr, 0, 0, 60, 60);
        CairoGraphicsOutput.rectangle(cr, 20, 20, 20, 20);
        assertFalse(CairoGraphicsOutput.isInFill(cr, 30, 30));
    }

    @Test
    void aPatternIsTheSource() throws ReflectiveOperationException {
        long gradient = CairoGradientPattern.createLinearGradientPattern(0, 0, 1, 0);
        CairoGradientPattern.addColorStopRGB(gradient, 0, 1, 1, 0);
        CairoGradientPattern.addColorStopRGB(gradient, 1, 1, 1, 0);
        CairoGraphicsOutput.setColor(cr, gradient);
        CairoPattern.dispose(gradient);
        CairoGraphicsOutput.paint(cr);
        assertEquals(0, image.pixelsOtherThan(0xFFFFFF00));
    }

    @Test
    void fontExtentsOfAContextInErrorAreNull() {
        assertThrows(CairoException.class, () -> CairoGraphicsOutput.restore(cr));
        assertNull(CairoGraphicsOutput.getFontExtents(cr));
    }
}
