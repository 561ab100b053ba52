package com.harlix.graphics.cairo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.FontExtents;
import com.harlix.graphics.TextExtents;
import com.harlix.graphics.cairo.freetype.CairoFreeTypeFontSystem;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * Font faces from files, memory and cairo's toy font, font options, scaled fonts, and text from Java on its
 * way to cairo.
 *
 * <p>Expected metrics are DejaVu Sans's own: 2048 units per em, hhea ascender 1901 and descender -483 with no
 * line gap, widest advance 3838; advances of 'H' 1540, 'a' 1255, 'b' 1300, U+FFFD 2100 and U+1F600 2135; the
 * outline of 'H' spans x 201 to 1339 and y 0 to 1493. Measured at 2048 units per em without hinting, they
 * come out unscaled.
 */
class CairoFontsTest {
    private static final Path DEJAVU_SANS = Path.of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    private static final double EM = 2048;
    private static final int HINT_METRICS_OFF = 1;
    private static final int HINT_STYLE_NONE = 1;
    private static final int WHITE = 0xFFFFFFFF;

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
        CairoGraphicsOutput.init();
        CairoFreeTypeFontSystem.init();
    }

    private static long dejaVuSans(String from) throws IOException {
        long face = from.equals("file")
                ? CairoFreeTypeFontSystem.loadFontFaceWithPath(DEJAVU_SANS.toString())
                : CairoFreeTypeFontSystem.loadFontFaceWithData(Files.readAllBytes(DEJAVU_SANS));
        assertNotEquals(0, face, "DejaVu Sans from " + from);
        return face;
    }

    /** The face at 2048 units per em, neither its outlines nor its metrics hinted. */
    private static long unhinted(long face) {
        long options = CairoFontOptions.createDefault();
        CairoFontOptions.setHintMetrics(options, HINT_METRICS_OFF);
        CairoFontOptions.setHintStyle(options, HINT_STYLE_NONE);
        long font = CairoScaledFont.create(face, options, EM);
        CairoFontOptions.destroy(options);
        return font;
    }

    private static void assertDejaVuSansExtents(FontExtents extents) {
        assertNotNull(extents);
        assertEquals(1901, extents.ascent, 1e-9);
        assertEquals(483, extents.descent, 1e-9);
        assertEquals(2384, extents.height, 1e-9);
        assertEquals(3838, extents.maxXAdvance, 1e-9);
        assertEquals(0, extents.maxYAdvance, 1e-9);
    }

    @ParameterizedTest
    @ValueSource(strings = {"file", "memory"})
    void aScaledFontMeasuresAsTheFontSays(String from) throws IOException {
        long face = dejaVuSans(from);
        long font = unhinted(face);
        assertDejaVuSansExtents(CairoScaledFont.getFontExtents(font));
        TextExtents h = CairoScaledFont.getTextExtents(font, "H");
        assertEquals(201, h.xBearing, 1);
        assertEquals(-1493, h.yBearing, 1);
        assertEquals(1339 - 201, h.width, 1);
        assertEquals(1493, h.height, 1);
        assertEquals(1540, h.xAdvance, 1e-9);
        assertEquals(0, h.yAdvance, 1e-9);
        assertEquals(1540 + 1255, CairoScaledFont.getTextExtents(font, "Ha").xAdvance, 1e-9);
        CairoScaledFont.dispose(font);
        CairoFontFace.destroyFont(face);
    }

    @ParameterizedTest
    @ValueSource(strings = {"file", "memory"})
    void aContextMeasuresWithItsFontFaceOrScaledFont(String from)
            throws IOException, ReflectiveOperationException {
        long face = dejaVuSans(from);
        try (CairoTestImage image = new CairoTestImage(10, 10)) {
            long cr = CairoGraphicsOutput.create(image.surface);
            CairoGraphicsOutput.setFontFace(cr, face);
            CairoGraphicsOutput.setFontSize(cr, EM / 2);
            assertEquals(1540 / 2.0, CairoGraphicsOutput.getTextExtents(cr, "H").xAdvance, 1);
            long font = unhinted(face);
            CairoGraphicsOutput.setScaledFont(cr, font);
            assertDejaVuSansExtents(CairoGraphicsOutput.getFontExtents(cr));
            assertEquals(1540 + 1255, CairoGraphicsOutput.getTextExtents(cr, "Ha").xAdvance, 1e-9);
            CairoGraphicsOutput.dispose(cr);
            CairoScaledFont.dispose(font);
        }
        CairoFontFace.destroyFont(face);
    }

    @Test
    void whatIsNoFontGivesNoFace() {
        assertEquals(0, CairoFreeTypeFontSystem.loadFontFaceWithData("these bytes are no font".getBytes()));
        assertEquals(0, CairoFreeTypeFontSystem.loadFontFaceWithData(new byte[0]));
        assertEquals(0, CairoFreeTypeFontSystem.loadFontFaceWithData(null));
        assertEquals(0,
                CairoFreeTypeFontSystem.loadFontFaceWithPath(
                        DEJAVU_SANS.resolveSibling("none.ttf").toString()));
        assertEquals(0, CairoFreeTypeFontSystem.loadFontFaceWithPath(null));
    }

    @Test
    void aFaceFromMemoryKeepsItsOwnCopyOfTheBytes() throws IOException {
        byte[] bytes = Files.readAllBytes(DEJAVU_SANS);
        byte[] original = bytes.clone();
        long face = CairoFreeTypeFontSystem.loadFontFaceWithData(bytes);
        assertTrue(Arrays.equals(original, bytes), "the array is left as it was");
        Arrays.fill(bytes, (byte) 0);
        System.gc();
        long font = unhinted(face);
        assertDejaVuSansExtents(CairoScaledFont.getFontExtents(font));
        assertEquals(1540, CairoScaledFont.getTextExtents(font, "H").xAdvance, 1e-9);
        CairoScaledFont.dispose(font);
        CairoFontFace.destroyFont(face);
    }

    /**
     * cairo hands out its cached toy face again; each caller's reference stays good when another's is given
     * back.
     */
    @Test
    void eachToyFontFaceIsAReferenceOfItsOwn() {
        long first = CairoGraphicsSystem.getToyFontFace();
        long second = CairoGraphicsSystem.getToyFontFace();
        CairoFontFace.destroyFont(first);
        long options = CairoFontOptions.createDefault();
        long font = CairoScaledFont.create(second, options, 12);
        FontExtents extents = CairoScaledFont.getFontExtents(font);
        assertTrue(extents.ascent > 0 && extents.height > 0, "ascent " + extents.ascent);
        CairoScaledFont.dispose(font);
        CairoFontOptions.destroy(options);
        CairoFontFace.destroyFont(second);
    }

    /** Text with what cairo would refuse or cut short, and the advance of what must reach it. */
    static Stream<Arguments> texts() {
        return Stream.of(Arguments.of("a character 0", "a\u0000b", 1255 + 2100 + 1300),
                Arguments.of("a lone high surrogate", "a\uD800b", 1255 + 2100 + 1300),
                Arguments.of("a lone low surrogate", "a\uDC00b", 1255 + 2100 + 1300),
                Arguments.of("a high surrogate at the end", "a\uD83D", 1255 + 2100),
                Arguments.of("a character outside the BMP", "a\uD83D\uDE00b", 1255 + 2135 + 1300),
                Arguments.of("the empty text", "", 0), Arguments.of("no text", null, 0));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("texts")
    void textReachesCairoAsValidUtf8(String what, String text, double advance)
            throws IOException, ReflectiveOperationException {
        long face = dejaVuSans("file");
        long font = unhinted(face);
        assertEquals(advance, CairoScaledFont.getTextExtents(font, text).xAdvance, 1e-9);
        try (CairoTestImage image = new CairoTestImage(10, 10)) {
            long cr = CairoGraphicsOutput.create(image.surface);
            CairoGraphicsOutput.setScaledFont(cr, font);
            assertEquals(advance, CairoGraphicsOutput.getTextExtents(cr, text).xAdvance, 1e-9);
            CairoGraphicsOutput.showText(cr, text);
            CairoGraphicsOutput.dispose(cr);
        }
        CairoScaledFont.dispose(font);
        CairoFontFace.destroyFont(face);
    }

    @Test
    void fontOptionsKeepWhatIsSet() {
        long options = CairoFontOptions.createDefault();
        assertEquals(0, CairoFontOptions.getAntialiasMode(options));
        assertEquals(0, CairoFontOptions.getHintMetrics(options));
        assertEquals(0, CairoFontOptions.getHintStyle(options));
        assertEquals(0, CairoFontOptions.getSubPixelOrder(options));
        CairoFontOptions.setAntialiasMode(options, 6);
        CairoFontOptions.setHintMetrics(options, 2);
        CairoFontOptions.setHintStyle(options, 4);
        CairoFontOptions.setSubPixelOrder(options, 3);
        assertEquals(6, CairoFontOptions.getAntialiasMode(options));
        assertEquals(2, CairoFontOptions.getHintMetrics(options));
        assertEquals(4, CairoFontOptions.getHintStyle(options));
        assertEquals(3, CairoFontOptions.getSubPixelOrder(options));
        CairoFontOptions.destroy(options);
    }

    private interface Setter {
        void set(long options, int value);
    }

    private interface Getter {
        int get(long options);
    }

    /** Each option of an enumeration, with the enumeration's name and its last value. */
    static Stream<Arguments> options() {
        return Stream.of(Arguments.of("cairo_antialias_t", 6, (Setter) CairoFontOptions::setAntialiasMode,
                                 (Getter) CairoFontOptions::getAntialiasMode),
                Arguments.of("cairo_hint_metrics_t", 2, (Setter) CairoFontOptions::setHintMetrics,
                        (Getter) CairoFontOptions::getHintMetrics),
                Arguments.of("cairo_hint_style_t", 4, (Setter) CairoFontOptions::setHintStyle,
                        (Getter) CairoFontOptions::getHintStyle),
                Arguments.of("cairo_subpixel_order_t", 4, (Setter) CairoFontOptions::setSubPixelOrder,
                        (Getter) CairoFontOptions::getSubPixelOrder));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("options")
    void optionValuesOutsideTheirEnumerationThrowAndChangeNothing(
            String enumeration, int last, Setter setter, Getter getter) {
        long options = CairoFontOptions.createDefault();
        setter.set(options, last);
        assertEquals(last, getter.get(options));
        setter.set(options, 1);
        for (int value : new int[] {-1, last + 1}) {
            CairoException thrown = assertThrows(CairoException.class, () -> setter.set(options, value));
            assertEquals("invalid value for an input " + enumeration + ": " + value, thrown.getMessage());
            assertEquals(1, getter.get(options));
        }
        CairoFontOptions.destroy(options);
    }

    @Test
    void textQueriesOfAContextInErrorThrow() throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(10, 10)) {
            long cr = CairoGraphicsOutput.create(image.surface);
            assertThrows(CairoException.class, () -> CairoGraphicsOutput.restore(cr));
            CairoException thrown =
                    assertThrows(CairoException.class, () -> CairoGraphicsOutput.getTextExtents(cr, "H"));
            assertEquals("cairo_restore() without matching cairo_save()", thrown.getMessage());
            assertThrows(CairoException.class, () -> CairoGraphicsOutput.showText(cr, "H"));
            CairoGraphicsOutput.dispose(cr);
        }
    }

    /** The box of the pixels that are not white, as {left, top, right, bottom}; null when all are. */
    private static int[] inkOf(CairoTestImage image) throws ReflectiveOperationException {
        int[] pixels = image.pixels();
        int[] box = null;
        for (int y = 0; y < image.height; y++) {
            for (int x = 0; x < image.width; x++) {
                if (pixels[y * image.width + x] != WHITE) {
                    box = box == null ? new int[] {x, y, x, y}
                                      : new int[] {Math.min(box[0], x), Math.min(box[1], y),
                                                Math.max(box[2], x), Math.max(box[3], y)};
                }
            }
        }
        return box;
    }

    /** Draws "H" at 40 units per em with the face, by showText or by drawText at the scale, on white. */
    private static int[] inkOfH(long face, int scale) throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(200, 100, WHITE)) {
            long cr = CairoGraphicsOutput.create(image.surface);
            CairoGraphicsOutput.setFontFace(cr, face);
            CairoGraphicsOutput.setFontSize(cr, 40);
            if (scale == 0) {
                CairoGraphicsOutput.setColor(cr, 0, 0, 0, 1);
                CairoGraphicsOutput.moveTo(cr, 10, 50);
                CairoGraphicsOutput.showText(cr, "H");
            } else {
                CairoGraphicsOutput.drawText(cr, "H", scale, 10, 50, 0, 0, 0, 1);
                for (int pixel : image.pixels()) {
                    assertEquals(0xFF, pixel >>> 24, "drawText leaves the alpha bytes alone");
                }
            }
            CairoGraphicsOutput.dispose(cr);
            return inkOf(image);
        }
    }

    /**
     * An 'H' of 40 units per em is 1138 x 1493 / 2048 x 40, about 22 x 29 units, above its baseline at y 50.
     */
    @Test
    void textIsDrawnWhereItsOriginIs() throws IOException, ReflectiveOperationException {
        long face = dejaVuSans("memory");
        for (int scale : new int[] {0, 1}) {
            int[] ink = inkOfH(face, scale);
            assertNotNull(ink, "scale " + scale);
            assertEquals(10 + 4, ink[0], 2, "left");
            assertEquals(50 - 29, ink[1], 2, "top");
            assertEquals(10 + 4 + 22, ink[2], 2, "right");
            assertEquals(50 - 1, ink[3], 1, "bottom");
        }
        int[] twice = inkOfH(face, 2);
        assertEquals(2 * 22, twice[2] - twice[0], 3, "twice the width at scale 2");
        CairoFontFace.destroyFont(face);
    }

    /** A scale of 0 must not spoil the text of the thread that asked for it. */
    @Test
    void drawTextAtScaleZeroThrowsAndTheThreadsTextStillWorks() throws Exception {
        long face = dejaVuSans("file");
        Throwable[] failure = new Throwable[1];
        Thread fresh = new Thread(() -> {
            try (CairoTestImage image = new CairoTestImage(10, 10, WHITE)) {
                long cr = CairoGraphicsOutput.create(image.surface);
                CairoGraphicsOutput.setFontFace(cr, face);
                CairoException thrown = assertThrows(CairoException.class,
                        () -> CairoGraphicsOutput.drawText(cr, "H", 0, 1, 9, 0, 0, 0, 1));
                assertEquals("invalid matrix (not invertible)", thrown.getMessage());
                CairoGraphicsOutput.dispose(cr);
                assertNotNull(inkOfH(face, 1));
            } catch (Throwable t) {
                failure[0] = t;
            }
        });
        fresh.start();
        fresh.join();
        if (failure[0] != null) {
            throw new AssertionError(failure[0]);
        }
        CairoFontFace.destroyFont(face);
    }
}
