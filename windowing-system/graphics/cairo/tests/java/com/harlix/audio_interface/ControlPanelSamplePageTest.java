package com.harlix.audio_interface;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** What the control panel says of the sample page it draws through the cairo binding, and what it answers. */
class ControlPanelSamplePageTest {
    @TempDir Path directory;

    private final ByteArrayOutputStream out = new ByteArrayOutputStream();
    private final ByteArrayOutputStream err = new ByteArrayOutputStream();
    private PrintStream standardOut;
    private PrintStream standardErr;

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
    }

    @BeforeEach
    void capture() {
        standardOut = System.out;
        standardErr = System.err;
        System.setOut(new PrintStream(out, true, StandardCharsets.UTF_8));
        System.setErr(new PrintStream(err, true, StandardCharsets.UTF_8));
    }

    @AfterEach
    void release() {
        System.setOut(standardOut);
        System.setErr(standardErr);
    }

    @Test
    void aSavedPageIsSaidToBeSaved() throws IOException {
        assertTrue(ControlPanelApplication.writeSamplePage(directory));
        Path pdf = directory.resolve("harlix-sample-page.pdf");
        Path svg = directory.resolve("harlix-sample-page.svg");
        assertEquals("Sample page drawn through the cairo binding saved to " + pdf + " and " + svg
                        + System.lineSeparator(),
                out.toString(StandardCharsets.UTF_8));
        assertEquals("", err.toString(StandardCharsets.UTF_8));
        assertTrue(Files.size(pdf) > 0);
        assertTrue(Files.size(svg) > 0);
    }

    /** The PDF goes to a device that takes no write, as a full disk would. */
    @Test
    void aPageThatCouldNotBeWrittenIsSaidNotToBeSaved() throws IOException {
        Path pdf =
                Files.createSymbolicLink(directory.resolve("harlix-sample-page.pdf"), Path.of("/dev/full"));
        assertFalse(ControlPanelApplication.writeSamplePage(directory));
        assertEquals("The sample page was not saved: cannot write " + pdf
                        + ": error while writing to output stream" + System.lineSeparator(),
                err.toString(StandardCharsets.UTF_8));
        assertEquals("", out.toString(StandardCharsets.UTF_8));
    }
}
