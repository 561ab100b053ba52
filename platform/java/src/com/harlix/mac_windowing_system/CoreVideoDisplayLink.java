package com.harlix.mac_windowing_system;

import com.harlix.base.concurrent.DeadlineWait;
import java.util.ArrayList;
import java.util.List;

/**
 * Paces drawing by a CoreVideo display link. It records the thread and the time of every {@code render}, so
 * that tests and benchmarks can read them back.
 */
public class CoreVideoDisplayLink {
    private final List<Thread> renderThreads = new ArrayList<>();
    private long[] renderTimes = new long[0];
    private RuntimeException renderFailure;

    public native long createDisplayLinkContext();

    public native void destroyDisplayLinkContext(long context);

    /** 0 when the link cannot be made; displayId -1 follows every active display. */
    public native long createDisplayLink(long context, int displayId);

    public native void destroyDisplayLink(long link);

    public native int start(long link);

    public native int stop(long link);

    /** Called on the link's thread at each refresh. */
    public void render() {
        RuntimeException failure;
        synchronized (this) {
            int index = renderThreads.size();
            if (index < renderTimes.length) {
                renderTimes[index] = System.nanoTime();
            }
            renderThreads.add(Thread.currentThread());
            failure = renderFailure;
            notifyAll();
        }
        if (failure != null) {
            throw failure;
        }
    }

    /** From now on the times of the first {@code count} renders (System.nanoTime) are kept. */
    public synchronized void recordRenderTimes(int count) {
        renderTimes = new long[count];
        renderThreads.clear();
    }

    public synchronized long[] renderTimes() {
        return renderTimes.clone();
    }

    /** Every later render throws the exception after recording itself. */
    public synchronized void failRendersWith(RuntimeException failure) {
        renderFailure = failure;
    }

    public synchronized int renderCount() {
        return renderThreads.size();
    }

    /**
     * Waits until at least {@code count} renders were made, for at most {@code timeoutMillis}; answers
     * whether they were.
     */
    public synchronized boolean awaitRenders(int count, long timeoutMillis) throws InterruptedException {
        return DeadlineWait.awaitCondition(this, () -> renderThreads.size() >= count, timeoutMillis);
    }

    /** The threads of the renders, in order (one entry per render). */
    public synchronized Thread[] renderThreads() {
        return renderThreads.toArray(new Thread[0]);
    }
}
