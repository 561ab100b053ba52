package com.harlix.graphics.cairo;

import com.harlix.graphics.cairo.freetype.CairoFreeTypeFontSystem;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Draws one sample page directly through the cairo binding (paths, a gradient and text in DejaVu Sans read
 * from memory) and writes it as a PDF and an SVG document.
 */
public final class CairoSamplePage {
    /** The page's size in points: A5, landscape. */
    public static final double WIDTH = 595;

    public static final double HEIGHT = 420;

    private static final Path DEJAVU_SANS = Path.of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    private static final int LINE_CAP_ROUND = 1;
    private static final int LINE_JOIN_ROUND = 1;

    private CairoSamplePage() {}

    /** Writes the page to both documents; the first that cannot be written throws IOException naming it. */
    public static void write(Path pdf, Path svg) throws IOException {
        CairoGraphicsOutput.init();
        CairoFreeTypeFontSystem.init();
        long face = CairoFreeTypeFontSystem.loadFontFaceWithData(Files.readAllBytes(DEJAVU_SANS));
        if (face == 0) {
            throw new IOException("FreeType cannot read " + DEJAVU_SANS);
        }
        try {
            writeDocument(pdf, CairoPdfSurface::create, face);
            writeDocument(svg, CairoSvgSurface::create, face);
        } finally {
            CairoFontFace.destroyFont(face);
        }
    }

    /** Makes a document surface writing to a file. */
    private interface DocumentSurface {
        long create(String path, double width, double height);
    }

    private static void writeDocument(Path file, DocumentSurface document, long face) throws IOException {
        try {
            drawAndWrite(document.create(file.toString(), WIDTH, HEIGHT), face);
        } catch (CairoException e) {
            throw new IOException("cannot write " + file + ": " + e.getMessage(), e);
        }
    }

    /** Draws the page on the document surface, which writes its file once disposed of. */
    private static void drawAndWrite(long surface, long face) {
        try {
            long cr = CairoGraphicsOutput.create(surface);
            try {
                draw(cr, face);
            } finally {
                CairoGraphicsOutput.dispose(cr);
            }
        } finally {
            CairoSurface.dispose(surface);
        }
    }

    private static void draw(long cr, long face) {
        background(cr);
        panel(cr, 40, 96, 250, 180);
        meter(cr, 70, 130);
        curve(cr);
        text(cr, face);
    }

    private static void background(long cr) {
        long gradient = CairoGradientPattern.createLinearGradientPattern(0, 0, 0, HEIGHT);
        CairoGradientPattern.addColorStopRGB(gradient, 0, 0.13, 0.16, 0.19);
        CairoGradientPattern.addColorStopRGB(gradient, 1, 0.05, 0.07, 0.09);
        CairoGraphicsOutput.setColor(cr, gradient);
        CairoGraphicsOutput.paint(cr);
        CairoPattern.dispose(gradient);
    }

    /** A panel with rounded corners and an outline. */
    private static void panel(long cr, double x, double y, double width, double height) {
        double r = 12;
        CairoGraphicsOutput.newPath(cr);
        CairoGraphicsOutput.arc(cr, x + width - r, y + r, r, -Math.PI / 2, 0);
        CairoGraphicsOutput.arc(cr, x + width - r, y + height - r, r, 0, Math.PI / 2);
        CairoGraphicsOutput.arc(cr, x + r, y + height - r, r, Math.PI / 2, Math.PI);
        CairoGraphicsOutput.arc(cr, x + r, y + r, r, Math.PI, 3 * Math.PI / 2);
        CairoGraphicsOutput.closePath(cr);
        CairoGraphicsOutput.setColor(cr, 0.18, 0.23, 0.27, 1);
        CairoGraphicsOutput.fillPreserve(cr);
        CairoGraphicsOutput.setColor(cr, 0.42, 0.55, 0.67, 1);
        CairoGraphicsOutput.setLineWidth(cr, 1.5);
        CairoGraphicsOutput.stroke(cr);
    }

    /** A level meter: a radial glow behind bars that turn from green to red. */
    private static void meter(long cr, double x, double y) {
        long glow = CairoGradientPattern.createRadialGradientPattern(x + 95, y + 60, 0, x + 95, y + 60, 110);
        CairoGradientPattern.addColorStopRGBA(glow, 0, 0.3, 0.8, 0.5, 0.35);
        CairoGradientPattern.addColorStopRGBA(glow, 1, 0.3, 0.8, 0.5, 0);
        CairoGraphicsOutput.setColor(cr, glow);
        CairoGraphicsOutput.rectangle(cr, x - 20, y - 20, 230, 150);
        CairoGraphicsOutput.fill(cr);
        CairoPattern.dispose(glow);
        for (int i = 0; i < 12; i++) {
            double level = 0.25 + 0.75 * Math.abs(Math.sin(i * 0.55));
            double height = 110 * level;
            double red = i < 8 ? 0.25 : 0.9;
            CairoGraphicsOutput.fillRectangle(
                    cr, x + i * 16, y + 110 - height, 11, height, red, 0.8, 0.35, 1);
        }
    }

    /** A frequency response curve with a dashed 0 dB line. */
    private static void curve(long cr) {
        CairoGraphicsOutput.setColor(cr, 0.6, 0.65, 0.7, 1);
        CairoGraphicsOutput.setLineWidth(cr, 1);
        CairoGraphicsOutput.setDash(cr, new double[] {4, 3}, 0);
        CairoGraphicsOutput.moveTo(cr, 320, 186);
        CairoGraphicsOutput.lineTo(cr, 555, 186);
        CairoGraphicsOutput.stroke(cr);
        CairoGraphicsOutput.setDash(cr, new double[0], 0);
        CairoGraphicsOutput.setColor(cr, 0.88, 0.63, 0.19, 1);
        CairoGraphicsOutput.setLineWidth(cr, 3);
        CairoGraphicsOutput.setLineCap(cr, LINE_CAP_ROUND);
        CairoGraphicsOutput.setLineJoin(cr, LINE_JOIN_ROUND);
        CairoGraphicsOutput.moveTo(cr, 320, 230);
        CairoGraphicsOutput.curveTo(cr, 360, 120, 400, 250, 440, 180);
        CairoGraphicsOutput.curveTo(cr, 480, 110, 520, 210, 555, 150);
        CairoGraphicsOutput.stroke(cr);
    }

    private static void text(long cr, long face) {
        CairoGraphicsOutput.setFontFace(cr, face);
        CairoGraphicsOutput.setColor(cr, 1, 1, 1, 1);
        CairoGraphicsOutput.setFontSize(cr, 26);
        CairoGraphicsOutput.moveTo(cr, 40, 60);
        CairoGraphicsOutput.showText(cr, "Harlix Tavro Control Panel");
        CairoGraphicsOutput.setColor(cr, 0.69, 0.77, 0.85, 1);
        CairoGraphicsOutput.setFontSize(cr, 12);
        CairoGraphicsOutput.moveTo(cr, 40, 310);
        CairoGraphicsOutput.showText(cr, "Output 1/2  \u221212.0 dB    Sample rate 48 kHz");
        CairoGraphicsOutput.moveTo(cr, 320, 260);
        CairoGraphicsOutput.showText(cr, "Response, 20 Hz \u2013 20 kHz");
    }
}
