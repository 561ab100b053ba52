package com.harlix.audio_interface;

import com.harlix.audio_interface.doc.AudioInterfaceDriver;
import com.harlix.audio_interface.kelvo.ht32.NativeHT32Flasher;
import com.harlix.base.blake3.Blake3;
import com.harlix.graphics.cairo.CairoSampleFrame;
import com.harlix.graphics.cairo.CairoSamplePage;
import com.harlix.graphics.cairo.CairoVisualiserFrames;
import com.harlix.graphics.skia.SkiaSampleFrame;
import com.harlix.mac_windowing_system.CocoaDisplay;
import com.harlix.mac_windowing_system.SampleWindow;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HexFormat;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Drives the native libraries end to end, started by the launcher, whose main thread runs the windowing
 * system's event loop. It attaches its display to the windowing system, renders a sample frame through the
 * Cairo and the Skia executors into PNG files, draws a sample page through the cairo binding into a PDF and
 * an SVG document, presents the frame through the Skia executor into the layer of a window of the windowing
 * system, shows an oscilloscope and a sonogram of a generated signal and saves their last frames, saying
 * where each went; prints the BLAKE3 digest of each file named on the command line, or of its own jar when
 * none is named, then opens the audio interface's driver, prints the sample rate it reports, sets another one
 * and prints the change as it comes back, and updates the interface's firmware with a sample image.
 */
public final class ControlPanelApplication {
    /** What the result codes of {@link NativeHT32Flasher#flashImpl} mean. */
    private static final String[] FLASH_RESULTS = {"success", "firmware error", "unknown error",
            "input/output error", "device not found", "verification error"};

    /** How long a sample rate report is waited for. */
    private static final long REPORT_TIMEOUT_MILLIS = 5000;
    /** How many frames the window is painted from its Metal display link: half a second at 60 Hz. */
    private static final int DISPLAY_LINK_FRAMES = 30;

    /** The display attached to the windowing system. */
    private static CocoaDisplay display;

    private ControlPanelApplication() {}

    public static void main(String[] args) throws Exception {
        int testMode = Arrays.asList(args).indexOf("--test-mode");
        if (testMode >= 0 && testMode + 1 < args.length) {
            ControlPanelTestModes.run(args[testMode + 1], args, testMode);
            return;
        }
        attachDisplay();
        int status = renderSampleFrame() ? 0 : 1;
        renderVisualisers();
        System.loadLibrary("blake3-jni");
        List<Path> files = new ArrayList<>();
        for (String arg : args) {
            files.add(Path.of(arg));
        }
        if (files.isEmpty()) {
            files.add(Path.of(ControlPanelApplication.class.getProtectionDomain()
                            .getCodeSource()
                            .getLocation()
                            .toURI()));
        }
        for (Path file : files) {
            try {
                System.out.println(HexFormat.of().formatHex(digestOf(file)) + "  " + file);
            } catch (IOException e) {
                System.err.println("cannot read " + file + ": " + e);
                status = 1;
            }
        }
        System.loadLibrary("HarlixTavroControlPanelApp");
        if (!changeSampleRate()) {
            status = 1;
        }
        if (!updateFirmware()) {
            status = 1;
        }
        if (status != 0) {
            System.exit(status);
        }
        stopEventLoopAndAwaitEnd();
    }

    /**
     * Attaches a display to the windowing system, which from then on reports to it, and waits until the main
     * thread has done so: the screens have reached it.
     */
    static void attachDisplay() throws InterruptedException {
        System.loadLibrary("harlix-gui-graphics-extensions");
        display = new CocoaDisplay();
        display.init();
        CountDownLatch attached = new CountDownLatch(1);
        display.runOnMainThread(attached::countDown);
        attached.await();
        System.out.println("Display attached: " + String.join(", ", display.takeCalls()));
    }

    /**
     * Stops the event loop on the main thread, whose end ends the process: this thread waits for it rather
     * than tear the virtual machine down at the same time.
     */
    static void stopEventLoopAndAwaitEnd() throws InterruptedException {
        System.out.flush();
        display.stopEventLoopThread();
        Thread.sleep(Long.MAX_VALUE);
    }

    /** Loads a stand-in's library for Java from the folder named by HARLIX_STAND_IN_LIBRARIES. */
    private static void loadStandIn(String name) {
        String folder = System.getenv("HARLIX_STAND_IN_LIBRARIES");
        if (folder == null) {
            throw new IllegalStateException(
                    "HARLIX_STAND_IN_LIBRARIES names no folder of stand-in libraries");
        }
        System.load(Path.of(folder, System.mapLibraryName(name)).toString());
    }

    /** Where the files the application makes go: HARLIX_OUTPUT_DIRECTORY, else the temporary directory. */
    private static Path outputDirectory() throws IOException {
        String directory = System.getenv("HARLIX_OUTPUT_DIRECTORY");
        return Files.createDirectories(
                Path.of(directory != null ? directory : System.getProperty("java.io.tmpdir")));
    }

    /** Renders the sample frames and page; false when the page was not saved. */
    private static boolean renderSampleFrame() throws Exception {
        Path frame = outputDirectory().resolve("harlix-sample-frame.png");
        if (CairoSampleFrame.render(frame.toString())) {
            System.out.println("Sample frame saved to " + frame);
        } else {
            System.err.println("The sample frame was not saved");
        }
        boolean pageSaved = writeSamplePage(outputDirectory());
        Path skiaFrame = outputDirectory().resolve("harlix-sample-frame-skia.png");
        if (SkiaSampleFrame.render(skiaFrame.toString())) {
            System.out.println("Sample frame drawn by Skia saved to " + skiaFrame);
        } else {
            System.err.println("The sample frame drawn by Skia was not saved");
        }
        presentSampleFrameInWindow();
        return pageSaved;
    }

    /**
     * Draws the sample page through the cairo binding into a PDF and an SVG document in the directory and
     * says whether it was saved; false when it was not.
     */
    static boolean writeSamplePage(Path directory) {
        Path pdf = directory.resolve("harlix-sample-page.pdf");
        Path svg = directory.resolve("harlix-sample-page.svg");
        try {
            CairoSamplePage.write(pdf, svg);
        } catch (IOException e) {
            System.err.println("The sample page was not saved: " + e.getMessage());
            return false;
        }
        System.out.println("Sample page drawn through the cairo binding saved to " + pdf + " and " + svg);
        return true;
    }

    /**
     * Opens a window of the windowing system on the main thread, presents the sample frame drawn by Skia into
     * its layer, and closes it. The Metal stand-in writes what was presented to the file that
     * HARLIX_PRESENTED_FRAME_FILE names.
     */
    private static void presentSampleFrameInWindow() throws Exception {
        String presentedFile = System.getenv("HARLIX_PRESENTED_FRAME_FILE");
        if (presentedFile == null) {
            System.err.println("No file named for the presented frame (HARLIX_PRESENTED_FRAME_FILE)");
            return;
        }
        Path presented = Path.of(presentedFile);
        Files.deleteIfExists(presented);
        SampleWindow window =
                onMainThread(() -> new SampleWindow(display, SkiaSampleFrame.WIDTH, SkiaSampleFrame.HEIGHT));
        try {
            SkiaSampleFrame.present(window.layerAddress());
            int painted = SkiaSampleFrame.paintFromDisplayLink(window.layerAddress(), DISPLAY_LINK_FRAMES);
            System.out.println("Painted " + painted + " frames into the window from its Metal display link");
        } finally {
            onMainThread(() -> {
                window.close();
                return null;
            });
        }
        if (Files.exists(presented)) {
            System.out.println(
                    "Sample frame presented into a window of the windowing system, saved to " + presented);
        } else {
            System.err.println("No sample frame was presented into the window");
        }
    }

    /** What the work answers, done on the main thread; what it throws is thrown here. */
    private static <T> T onMainThread(Callable<T> work) throws Exception {
        AtomicReference<T> result = new AtomicReference<>();
        AtomicReference<Exception> failure = new AtomicReference<>();
        CountDownLatch done = new CountDownLatch(1);
        display.runOnMainThread(() -> {
            try {
                result.set(work.call());
            } catch (Exception e) {
                failure.set(e);
            } finally {
                done.countDown();
            }
        });
        done.await();
        if (failure.get() != null) {
            throw failure.get();
        }
        return result.get();
    }

    /**
     * Opens the driver of the audio interface that HARLIX_AUDIO_INTERFACE names,
     * prints the sample rate it reports, sets another one and prints the change as the driver reports it.
     */
    private static boolean changeSampleRate() throws InterruptedException {
        String identifier = System.getenv("HARLIX_AUDIO_INTERFACE");
        if (identifier == null) {
            System.err.println("No audio interface named (environment variable HARLIX_AUDIO_INTERFACE)");
            return false;
        }
        AudioInterfaceDriver driver = new AudioInterfaceDriver();
        driver.start(identifier);
        try {
            if (!driver.awaitSampleRates(1, REPORT_TIMEOUT_MILLIS)) {
                System.err.println("The audio interface reported no sample rate");
                return false;
            }
            double rate = driver.sampleRates().get(0);
            System.out.printf("Sample rate: %.0f Hz%n", rate);
            double other = rate == 48000 ? 96000 : 48000;
            System.out.printf("Setting the sample rate to %.0f Hz%n", other);
            driver.setSampleRate(other);
            if (!driver.awaitSampleRates(2, REPORT_TIMEOUT_MILLIS)) {
                System.err.println("The audio interface reported no change of its sample rate");
                return false;
            }
            System.out.printf("Sample rate changed to %.0f Hz%n", driver.sampleRates().get(1));
            return true;
        } finally {
            driver.stop();
        }
    }

    /** Feeds a sweep and a chord through the audio engine's stand-in to the oscilloscope and the sonogram. */
    private static void renderVisualisers() throws ReflectiveOperationException, IOException {
        loadStandIn("harlix-stand-in-audio-engine");
        Path oscilloscope = outputDirectory().resolve("oscilloscope.png");
        Path sonogram = outputDirectory().resolve("sonogram.png");
        if (CairoVisualiserFrames.render(oscilloscope, sonogram)) {
            System.out.println(
                    "Visualisers of a sweep and a chord saved to " + oscilloscope + " and " + sonogram);
        } else {
            System.err.println("The visualisers' frames were not saved");
        }
    }

    /** Reads the firmware version, then writes a sample image, printing the progress in steps of a tenth. */
    private static boolean updateFirmware() {
        System.out.println("Firmware version: " + NativeHT32Flasher.getFirmwareVersionImpl());
        byte[] image = new byte[1000];
        for (int i = 0; i < image.length; i++) {
            image[i] = (byte) (i * 31 + 7);
        }
        int[] tenthsShown = {-1};
        int result = NativeHT32Flasher.flashImpl(image, fraction -> {
            int tenths = (int) (fraction * 10);
            if (tenths > tenthsShown[0]) {
                tenthsShown[0] = tenths;
                System.out.println("Firmware update: " + tenths * 10 + "%");
            }
        });
        String meaning = result >= 0 && result < FLASH_RESULTS.length ? FLASH_RESULTS[result] : "unknown";
        System.out.println("Firmware update result: " + result + " (" + meaning + ")");
        return result == 0;
    }

    private static byte[] digestOf(Path file) throws IOException {
        try (Blake3 digest = new Blake3(); InputStream in = Files.newInputStream(file)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) {
                digest.update(buffer, 0, n);
            }
            return digest.digest();
        }
    }
}
