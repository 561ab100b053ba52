package com.harlix.mac_windowing_system;

import com.harlix.base.concurrent.DeadlineWait;
import java.util.ArrayList;
import java.util.List;

/**
 * Paces drawing by the Metal display link of a view's layer. It records every paint event as a line of text,
 * so that tests can read them back; a painter, when set, draws each frame into the drawable it is lent.
 */
public class MetalDisplayLink {
    /** Draws one frame into the drawable lent for the call. */
    public interface Painter {
        void paint(long drawable, boolean initialPaint);
    }

    private final List<String> events = new ArrayList<>();
    private final List<Thread> threads = new ArrayList<>();
    private Painter painter;
    private RuntimeException paintFailure;

    public native boolean supportsMetalDisplayLink();

    public native long createDisplayLink(
            long layer, float minRate, float maxRate, float preferredRate, float preferredLatency);

    public native void startDisplayLink(long scheduler);

    public native void stopDisplayLink(long scheduler);

    public native void disposeDisplayLink(long scheduler);

    /** Called on the "Metal Paint Scheduler" thread at each refresh. */
    public void handlePaintEvent(long drawable, double targetPresentationTimestamp, double targetTimestamp,
            boolean initialPaint, double timeLeft) {
        Painter currentPainter;
        RuntimeException failure;
        synchronized (this) {
            events.add("drawable=" + (drawable != 0) + " presentation=" + targetPresentationTimestamp
                    + " target=" + targetTimestamp + " initial=" + initialPaint + " left=" + timeLeft);
            threads.add(Thread.currentThread());
            currentPainter = painter;
            failure = paintFailure;
            notifyAll();
        }
        if (currentPainter != null) {
            currentPainter.paint(drawable, initialPaint);
        }
        if (failure != null) {
            throw failure;
        }
    }

    public synchronized void setPainter(Painter painter) {
        this.painter = painter;
    }

    /** Every later paint event throws the exception after recording itself. */
    public synchronized void failPaintsWith(RuntimeException failure) {
        paintFailure = failure;
    }

    /**
     * Waits until at least {@code count} paint events were recorded since the last takeEvents, for at most
     * {@code timeoutMillis}; answers whether they were.
     */
    public synchronized boolean awaitEvents(int count, long timeoutMillis) throws InterruptedException {
        return DeadlineWait.awaitCondition(this, () -> events.size() >= count, timeoutMillis);
    }

    /** The paint events recorded since the last call, oldest first. */
    public synchronized String[] takeEvents() {
        String[] taken = events.toArray(new String[0]);
        events.clear();
        return taken;
    }

    /** The threads of every paint event so far, in order. */
    public synchronized Thread[] paintThreads() {
        return threads.toArray(new Thread[0]);
    }
}
