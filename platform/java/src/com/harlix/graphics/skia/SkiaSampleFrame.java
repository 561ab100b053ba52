package com.harlix.graphics.skia;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.render_commands.SampleFrame;
import com.harlix.mac_windowing_system.MetalDisplayLink;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Renders the sample frame through the Skia executor on the GPU: into an off-screen image saved as PNG, into
 * a window surface that presents it into a window's Metal layer, or into the drawables that the layer's Metal
 * display link hands out.
 */
public final class SkiaSampleFrame {
    /** The backend type that draws on the GPU. */
    public static final int METAL = 2;

    public static final int WIDTH = SampleFrame.WIDTH;
    public static final int HEIGHT = SampleFrame.HEIGHT;
    private static final int IMAGE = 1;
    private static final int FONT_FACE = 3;
    private static final int LISTENER = 5;
    private static final int WINDOW = 6;

    private SkiaSampleFrame() {}

    /** Renders the frame, saves it at the path and returns whether the save was reported complete. */
    public static boolean render(String path) throws ReflectiveOperationException {
        long executor = executorWithFontFace();
        try {
            RecordingAsyncListener listener = new RecordingAsyncListener();
            NativeRenderCommandExecutor.registerAsyncListener(executor, LISTENER, listener);
            RenderCommandStream s = new RenderCommandStream();
            s.command(39).i32(IMAGE).i32(WIDTH).i32(HEIGHT).i32(0); // off-screen image, ARGB32
            SampleFrame.draw(s, IMAGE, FONT_FACE);
            s.command(66).i32(IMAGE).string(path).i32(LISTENER); // save
            s.executeOn(executor);
            return listener.completedTasks() == 1;
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    /**
     * Renders the frame into a window surface on the Metal layer at that address, with its whole area
     * damaged, and ends the frame: the layer's next drawable presents it.
     */
    public static void present(long layer) throws ReflectiveOperationException {
        long executor = executorWithFontFace();
        try {
            RenderCommandStream s = new RenderCommandStream();
            s.command(76).i32(WINDOW).i64(layer).i32(WIDTH).i32(HEIGHT);
            SampleFrame.draw(s, WINDOW, FONT_FACE);
            s.command(78).i32(WINDOW).i32(1).i64(0).i64(0).i64(WIDTH).i64(HEIGHT); // damaged areas
            s.executeOn(executor);
            NativeRenderCommandExecutor.endFrame(executor);
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    /**
     * Paints the frame into the layer at the pace of its Metal display link, until {@code frames} frames are
     * painted or no paint event comes for a second; answers how many were. Each paint event lends a drawable
     * for the length of the call: the calling thread, whose GPU context Skia draws with, draws the frame into
     * it (command 79) and presents it while the event waits.
     */
    public static int paintFromDisplayLink(long layer, int frames)
            throws ReflectiveOperationException, InterruptedException {
        PaintEvents events = new PaintEvents();
        MetalDisplayLink link = new MetalDisplayLink();
        link.setPainter(events);
        long scheduler = link.createDisplayLink(layer, 60, 60, 60, 1);
        long executor = executorWithFontFace();
        int painted = 0;
        try {
            new RenderCommandStream().command(76).i32(WINDOW).i64(layer).i32(WIDTH).i32(HEIGHT).executeOn(
                    executor);
            link.startDisplayLink(scheduler);
            for (PaintEvent event; painted < frames && (event = events.next()) != null; ++painted) {
                try {
                    RenderCommandStream s = new RenderCommandStream();
                    SampleFrame.draw(s, WINDOW, FONT_FACE);
                    // The whole area is damaged, drawn into the lent drawable.
                    s.command(79)
                            .i32(WINDOW)
                            .i32(1)
                            .i64(0)
                            .i64(0)
                            .i64(WIDTH)
                            .i64(HEIGHT)
                            .i64(event.drawable)
                            .f64(0);
                    s.executeOn(executor);
                    NativeRenderCommandExecutor.endFrame(executor);
                } finally {
                    event.painted.countDown();
                }
            }
        } finally {
            events.finish();
            link.stopDisplayLink(scheduler);
            link.disposeDisplayLink(scheduler);
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
        return painted;
    }

    /** One paint event, waiting on the paint thread until its drawable is painted. */
    private static final class PaintEvent {
        final long drawable;
        final CountDownLatch painted = new CountDownLatch(1);

        PaintEvent(long drawable) {
            this.drawable = drawable;
        }
    }

    /** Hands the paint events of the link's thread to the painting thread, one at a time. */
    private static final class PaintEvents implements MetalDisplayLink.Painter {
        private final LinkedBlockingQueue<PaintEvent> queue = new LinkedBlockingQueue<>();
        private boolean finished;

        @Override
        public void paint(long drawable, boolean initialPaint) {
            PaintEvent event = new PaintEvent(drawable);
            synchronized (this) {
                if (finished) {
                    return;
                }
                queue.add(event);
            }
            try {
                event.painted.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }

        /** The next event, or null when none came for a second. */
        PaintEvent next() throws InterruptedException {
            return queue.poll(1, TimeUnit.SECONDS);
        }

        /** Later events return at once; the ones waiting are let go unpainted. */
        synchronized void finish() {
            finished = true;
            for (PaintEvent event : queue) {
                event.painted.countDown();
            }
            queue.clear();
        }
    }

    /** An executor drawing on the GPU, with the frame's font face registered as FONT_FACE. */
    private static long executorWithFontFace() throws ReflectiveOperationException {
        SkiaLibrary.initSkia(METAL);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        long face = SkiaFontSystem.loadFontFaceWithPath(SampleFrame.DEJAVU_SANS.toString());
        // The executor's copy shares the typeface, which lives on with it.
        NativeRenderCommandExecutor.registerResource(
                executor, FONT_FACE, SkiaFontFace.createNativeFontFace(face));
        SkiaFontFace.destroyFont(face);
        return executor;
    }
}
