package com.harlix.audio_interface.doc;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.function.IntPredicate;

/**
 * Records on which thread each sample rate report came; can throw from one report, hold one until the test
 * releases it, stop the driver from one, or end the process from one (after the stop, when both are asked).
 * Reports are numbered from 1. Runs the driver's calls on threads of their own for tests that make them meet,
 * and lets the test binary hold its setters past their check.
 */
public final class RecordingAudioInterfaceDriver extends AudioInterfaceDriver {
    private static final long TIMEOUT_SECONDS = 10;

    private final int mThrowingReport;
    private final int mHeldReport;
    private final int mStoppingReport;
    private final int mExitingReport;
    private final CountDownLatch mHeldReportEntered = new CountDownLatch(1);
    private final CountDownLatch mHeldReportReleased = new CountDownLatch(1);
    private final List<Thread> mThreads = new ArrayList<>();
    private final List<Boolean> mOnNotificationThread = new ArrayList<>();

    public RecordingAudioInterfaceDriver(
            int throwingReport, int heldReport, int stoppingReport, int exitingReport) {
        mThrowingReport = throwingReport;
        mHeldReport = heldReport;
        mStoppingReport = stoppingReport;
        mExitingReport = exitingReport;
    }

    @Override
    protected void notifySampleRateChangeFromNative(double hz) {
        int report;
        synchronized (mThreads) {
            mThreads.add(Thread.currentThread());
            mOnNotificationThread.add(callerIsNotificationThread());
            report = mThreads.size();
        }
        if (report == mHeldReport) {
            mHeldReportEntered.countDown();
            try {
                mHeldReportReleased.await(TIMEOUT_SECONDS, TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        super.notifySampleRateChangeFromNative(hz);
        if (report == mStoppingReport) {
            stop();
        }
        if (report == mExitingReport) {
            System.exit(0);
        }
        if (report == mThrowingReport) {
            throw new IllegalStateException("thrown by report " + report);
        }
    }

    /**
     * Whether the calling thread is the CoreAudio stand-in's notification thread; the test binary registers
     * it.
     */
    private static native boolean callerIsNotificationThread();

    /** Runs the test binary's hold of setters past their check of the handle; it registers it. */
    private static native void holdSetterPastCheck();

    @Override
    protected void setterPastCheck() {
        holdSetterPastCheck();
    }

    public boolean awaitHeldReport() throws InterruptedException {
        return mHeldReportEntered.await(TIMEOUT_SECONDS, TimeUnit.SECONDS);
    }

    public void releaseHeldReport() {
        mHeldReportReleased.countDown();
    }

    public Thread stopInBackground() {
        return inBackground(this::stop);
    }

    public Thread setSampleRateInBackground(double hz) {
        return inBackground(() -> setSampleRate(hz));
    }

    private static Thread inBackground(Runnable call) {
        Thread thread = new Thread(call);
        thread.start();
        return thread;
    }

    /**
     * The state of the thread once it waits for something or has ended (a thread running native code counts
     * as running); RUNNABLE when it was still running after the time-out.
     */
    public static String settledState(Thread thread) throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(TIMEOUT_SECONDS);
        while (thread.getState() == Thread.State.RUNNABLE && System.nanoTime() < deadline) {
            Thread.sleep(1);
        }
        return thread.getState().name();
    }

    /** Whether the thread ended within the time-out. */
    public static boolean awaitEnd(Thread thread) throws InterruptedException {
        thread.join(TimeUnit.SECONDS.toMillis(TIMEOUT_SECONDS));
        return !thread.isAlive();
    }

    /** Per report: whether it came on the notification thread. */
    public boolean[] onNotificationThread() {
        return perReport(report -> mOnNotificationThread.get(report));
    }

    /** Per report: whether its thread is a daemon thread. */
    public boolean[] onDaemonThread() {
        return perReport(report -> mThreads.get(report).isDaemon());
    }

    /** Per report: whether its thread is still alive (attached to the virtual machine). */
    public boolean[] threadAlive() {
        return perReport(report -> mThreads.get(report).isAlive());
    }

    private boolean[] perReport(IntPredicate test) {
        synchronized (mThreads) {
            boolean[] result = new boolean[mThreads.size()];
            for (int i = 0; i < result.length; i++) {
                result[i] = test.test(i);
            }
            return result;
        }
    }
}
