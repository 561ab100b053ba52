package com.harlix.graphics.cairo;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.util.NativeMemory;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * Surfaces over Java's memory, PNG files, PDF and SVG documents, patterns, and surfaces as render-command
 * resources.
 */
class CairoSurfacesTest {
    private static final int FORMAT_RGB24 = 1;
    private static final int FORMAT_A8 = 2;
    private static final int STATUS_SUCCESS = 0;
    private static final int STATUS_WRITE_ERROR = 11;
    private static final String WRITE_ERROR = "error while writing to output stream";

    @TempDir Path directory;

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
        CairoGraphicsOutput.init();
    }

    /** Rows of 4-byte pixels, of A8 bytes rounded up to whole 4 bytes. */
    @Test
    void theStrideIsCairosForTheFormatAndWidth() {
        assertEquals(40, CairoBitmapSurface.strideForWidthNative(CairoTestImage.FORMAT_ARGB32, 10));
        assertEquals(12, CairoBitmapSurface.strideForWidthNative(FORMAT_RGB24, 3));
        assertEquals(12, CairoBitmapSurface.strideForWidthNative(FORMAT_A8, 10));
        assertEquals(-1, CairoBitmapSurface.strideForWidthNative(99, 10));
    }

    @Test
    void aStrideTooSmallForTheWidthThrowsCairosText() throws ReflectiveOperationException {
        long pixels = NativeMemory.copyIn(new byte[40 * 10]);
        CairoException thrown = assertThrows(CairoException.class,
                () -> CairoBitmapSurface.createForAddress(pixels, 10, 10, 20, CairoTestImage.FORMAT_ARGB32));
        assertEquals("invalid value for stride", thrown.getMessage());
        NativeMemory.free(pixels);
    }

    /**
     * The pixels Java prepared are what cairo saves; a file that cannot be made gives cairo's write error.
     */
    @Test
    void pngFilesAndTheirStatusCodes() throws IOException, ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(4, 3, 0xFF336699)) {
            CairoSurface.markDirty(image.surface);
            CairoSurface.markDirtyRect(image.surface, 0, 0, 2, 2);
            Path png = directory.resolve("image.png");
            assertEquals(STATUS_SUCCESS, CairoSurface.saveToPng(image.surface, png.toString()));
            assertArrayEquals(
                    new byte[] {(byte) 0x89, 'P', 'N', 'G'}, Arrays.copyOf(Files.readAllBytes(png), 4));
            BufferedImage read = ImageIO.read(png.toFile());
            assertEquals(4, read.getWidth());
            assertEquals(3, read.getHeight());
            assertEquals(0xFF336699, read.getRGB(3, 2));
            assertEquals(STATUS_WRITE_ERROR,
                    CairoSurface.saveToPng(image.surface, directory.resolve("missing/image.png").toString()));
            assertEquals(STATUS_WRITE_ERROR, CairoSurface.saveToPng(image.surface, null));
        }
    }

    private static String start(Path file, int length) throws IOException {
        byte[] bytes = Files.readAllBytes(file);
        return new String(bytes, 0, Math.min(length, bytes.length), StandardCharsets.ISO_8859_1);
    }

    private static void drawSomething(long surface) {
        long cr = CairoGraphicsOutput.create(surface);
        CairoGraphicsOutput.setColor(cr, 0.2, 0.4, 0.6, 1);
        CairoGraphicsOutput.arc(cr, 100, 50, 30, 0, 2 * Math.PI);
        CairoGraphicsOutput.fill(cr);
        CairoGraphicsOutput.dispose(cr);
    }

    /** A document is written when its surface goes. */
    @Test
    void pdfAndSvgDocumentsAreWritten() throws IOException {
        Path pdf = directory.resolve("page.pdf");
        long pdfSurface = CairoPdfSurface.create(pdf.toString(), 200, 100);
        drawSomething(pdfSurface);
        CairoSurface.dispose(pdfSurface);
        assertEquals("%PDF-", start(pdf, 5));

        Path svg = directory.resolve("page.svg");
        long svgSurface = CairoSvgSurface.create(svg.toString(), 200, 100);
        drawSomething(svgSurface);
        CairoSurface.dispose(svgSurface);
        String text = Files.readString(svg);
        assertTrue(text.startsWith("<?xml"), text);
        assertTrue(text.contains("<svg"), text);
    }

    @Test
    void documentsThatCannotBeWrittenThrowCairosText() {
        String missing = directory.resolve("missing/page").toString();
        assertEquals(WRITE_ERROR,
                assertThrows(CairoException.class, () -> CairoPdfSurface.create(missing, 200, 100))
                        .getMessage());
        assertEquals(WRITE_ERROR,
                assertThrows(CairoException.class, () -> CairoSvgSurface.create(missing, 200, 100))
                        .getMessage());
        assertEquals(WRITE_ERROR,
                assertThrows(CairoException.class, () -> CairoPdfSurface.create(null, 200, 100))
                        .getMessage());
    }

    /** /dev/full opens as any file does, and takes no write, as a full disk would. */
    @Test
    void documentsThatCannotBeWrittenThrowCairosTextWhenDisposedOf() {
        long pdf = CairoPdfSurface.create("/dev/full", 200, 100);
        drawSomething(pdf);
        assertEquals(WRITE_ERROR,
                assertThrows(CairoException.class, () -> CairoSurface.dispose(pdf)).getMessage());
        long svg = CairoSvgSurface.create("/dev/full", 200, 100);
        drawSomething(svg);
        assertEquals(WRITE_ERROR,
                assertThrows(CairoException.class, () -> CairoSurface.dispose(svg)).getMessage());
    }

    @Test
    void aSamplePageThatCannotBeWrittenThrowsNamingTheDocument() throws IOException {
        Path svg = directory.resolve("page.svg");
        IOException thrown =
                assertThrows(IOException.class, () -> CairoSamplePage.write(Path.of("/dev/full"), svg));
        assertEquals("cannot write /dev/full: " + WRITE_ERROR, thrown.getMessage());
        assertTrue(Files.notExists(svg));
        Path pdf = directory.resolve("page.pdf");
        thrown = assertThrows(IOException.class, () -> CairoSamplePage.write(pdf, Path.of("/dev/full")));
        assertEquals("cannot write /dev/full: " + WRITE_ERROR, thrown.getMessage());
        assertEquals("%PDF-", start(pdf, 5));
    }

    /** The executor draws on a surface Java holds, and leaves it to Java when the executor goes. */
    @Test
    void aSurfaceJavaHoldsIsDrawnOnThroughRenderCommands() throws IOException, ReflectiveOperationException {
        final int surfaceId = 1;
        final int outputId = 2;
        try (CairoTestImage image = new CairoTestImage(20, 10)) {
            long executor = CairoGraphicsSystem.createNativeRenderCommandExecutor();
            NativeRenderCommandExecutor.registerResource(
                    executor, surfaceId, CairoSurface.createNativeSurface(image.surface));
            RenderCommandStream s = new RenderCommandStream();
            s.command(47).i32(surfaceId).i32(outputId); // an output on the surface
            s.command(46).i32(outputId);
            s.command(8).i32(0xFF00FF00);
            s.command(32).f64(0).f64(0).f64(5).f64(5); // rectangle
            s.command(33); // fill
            s.executeOn(executor);
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
            assertEquals(0xFF00FF00, image.pixel(4, 4));
            assertEquals(0, image.pixel(5, 5));
            assertEquals(STATUS_SUCCESS,
                    CairoSurface.saveToPng(image.surface, directory.resolve("x.png").toString()));
        }
    }

    private static int channel(int argb, int shift) {
        return (argb >> shift) & 0xFF;
    }

    private static void assertColour(int argb, int expected, int tolerance) {
        for (int shift = 0; shift < 32; shift += 8) {
            assertEquals(channel(expected, shift), channel(argb, shift), tolerance,
                    String.format("%08X against %08X", argb, expected));
        }
    }

    private static void paintWith(CairoTestImage image, long pattern) {
        long cr = CairoGraphicsOutput.create(image.surface);
        CairoGraphicsOutput.setColor(cr, pattern);
        CairoGraphicsOutput.paint(cr);
        CairoGraphicsOutput.dispose(cr);
        CairoPattern.dispose(pattern);
    }

    /** Red at x 0 to transparent blue at x 100. */
    @Test
    void aLinearGradientRunsFromStopToStop() throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(100, 10)) {
            long gradient = CairoGradientPattern.createLinearGradientPattern(0, 0, 100, 0);
            CairoGradientPattern.addColorStopRGB(gradient, 0, 1, 0, 0);
            CairoGradientPattern.addColorStopRGBA(gradient, 1, 0, 0, 1, 0);
            paintWith(image, gradient);
            assertColour(image.pixel(0, 5), 0xFFFF0000, 3);
            assertColour(image.pixel(99, 5), 0x00000000, 3);
        }
    }

    /** Green at the centre to black at radius 40, and black beyond, as the gradient is padded. */
    @Test
    void aRadialGradientRunsOutwards() throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(100, 80)) {
            long gradient = CairoGradientPattern.createRadialGradientPattern(50, 40, 0, 50, 40, 40);
            CairoGradientPattern.addColorStopRGB(gradient, 0, 0, 1, 0);
            CairoGradientPattern.addColorStopRGB(gradient, 1, 0, 0, 0);
            paintWith(image, gradient);
            for (int[] at : new int[][] {{50, 40}, {70, 40}, {50, 10}, {80, 60}}) {
                double distance = Math.hypot(at[0] + 0.5 - 50, at[1] + 0.5 - 40);
                int green = (int) Math.round(255 * Math.max(0, 1 - distance / 40));
                assertColour(image.pixel(at[0], at[1]), 0xFF000000 | green << 8, 2);
            }
            assertEquals(0xFF000000, image.pixel(0, 0));
        }
    }

    /**
     * One patch over the image, a corner colour at each corner: red, green, blue, white clockwise from (0,
     * 0).
     */
    @Test
    void aMeshPatchTakesItsCornerColours() throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(100, 80)) {
            long mesh = CairoMeshPattern.createMeshPattern();
            CairoMeshPattern.beginPatch(mesh);
            CairoMeshPattern.moveTo(mesh, 0, 0);
            CairoMeshPattern.lineTo(mesh, 100, 0);
            CairoMeshPattern.lineTo(mesh, 100, 80);
            CairoMeshPattern.curveTo(mesh, 66, 80, 33, 80, 0, 80);
            CairoMeshPattern.setCornerColor(mesh, 0, 1, 0, 0, 1);
            CairoMeshPattern.setCornerColor(mesh, 1, 0, 1, 0, 1);
            CairoMeshPattern.setCornerColor(mesh, 2, 0, 0, 1, 1);
            CairoMeshPattern.setCornerColor(mesh, 3, 1, 1, 1, 1);
            CairoMeshPattern.endPatch(mesh);
            paintWith(image, mesh);
            assertColour(image.pixel(0, 0), 0xFFFF0000, 8);
            assertColour(image.pixel(99, 0), 0xFF00FF00, 8);
            assertColour(image.pixel(99, 79), 0xFF0000FF, 8);
            assertColour(image.pixel(0, 79), 0xFFFFFFFF, 8);
        }
    }

    @Test
    void aMeshCornerCairoDoesNotHaveLeavesThePatternInError() throws ReflectiveOperationException {
        try (CairoTestImage image = new CairoTestImage(10, 10)) {
            long mesh = CairoMeshPattern.createMeshPattern();
            CairoMeshPattern.beginPatch(mesh);
            CairoMeshPattern.setCornerColor(mesh, 4, 1, 0, 0, 1);
            long cr = CairoGraphicsOutput.create(image.surface);
            CairoException thrown =
                    assertThrows(CairoException.class, () -> CairoGraphicsOutput.setColor(cr, mesh));
            assertEquals("invalid index passed to getter", thrown.getMessage());
            CairoGraphicsOutput.dispose(cr);
            CairoPattern.dispose(mesh);
        }
    }

    @Test
    void svgImagesAreNeverLoaded() {
        assertEquals(0, CairoSVGImage.loadSvgWithFilePath("/usr/share/none.svg"));
        assertEquals(0, CairoSVGImage.loadSvgWithData("<svg/>".getBytes(StandardCharsets.UTF_8)));
        assertEquals(0, CairoSVGImage.getWidth(1));
        assertEquals(0, CairoSVGImage.getHeight(1));
        CairoSVGImage.render(0, 0);
        CairoSVGImage.dispose(0);
    }
}
