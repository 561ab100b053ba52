package com.harlix.audio_interface.doc;

import com.harlix.base.concurrent.DeadlineWait;
import java.util.ArrayList;
import java.util.List;
import java.util.function.LongConsumer;

/**
 * The driver of one attached audio interface, through the native library HarlixTavroControlPanelApp, which
 * the application loads. Once started it finds the interface's audio device, reports its sample rate and
 * every later change of it, and sets it on request. The reports come on native threads; this class records
 * them, and a subclass may act on them as well. Any thread may start, stop and set: a stop waits until the
 * setters called before it have left the native driver, which it then frees.
 */
public class AudioInterfaceDriver {
    /**
     * Guards the native handle and the count of setter calls inside the native driver. It is never held
     * while a call waits for the driver's threads, which may be reporting to Java at that moment.
     */
    private final Object mLifecycleLock = new Object();

    /** The native driver's address while started, else 0; each setter takes it under the lock. */
    private long mNativeHandle;

    /** Setter calls inside the native driver. */
    private int mCallsInside;

    private final Object mReportsLock = new Object();
    private final List<Double> mSampleRates = new ArrayList<>();

    /**
     * Starts the native driver for the device that the identifier names (the I/O Registry entry ID of the
     * interface's HID service after the first colon). Returns at once; the device is looked for meanwhile.
     */
    public void start(String deviceIdentifier) {
        synchronized (mLifecycleLock) {
            if (mNativeHandle != 0) {
                throw new IllegalStateException("The driver has been started already");
            }
            mNativeHandle = startNative(deviceIdentifier);
        }
    }

    /**
     * Stops the native driver and waits until it has ended; nothing when it is not started. Called from one
     * of the driver's own reports, it returns at once, and the driver ends once the report has returned.
     */
    public void stop() {
        long handle;
        boolean interrupted = false;
        synchronized (mLifecycleLock) {
            handle = mNativeHandle;
            mNativeHandle = 0;
            while (mCallsInside > 0) {
                try {
                    mLifecycleLock.wait();
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        }
        stopNative(handle);
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** Asks for the sample rate; the change is reported once the device has made it. */
    public void setSampleRate(double hz) {
        callInside(handle -> setSampleRateNative(handle, hz));
    }

    public void setBufferSize(int size) {
        callInside(handle -> setBufferSizeNative(handle, size));
    }

    public void setNumberOfUsbIrps(int count) {
        callInside(handle -> setNumberOfUsbIrpsNative(handle, count));
    }

    /**
     * Makes the native call on the driver unless it is stopped; a stop meanwhile waits for it to return. The
     * call gets the handle taken here, since a stop clears the field before it waits.
     */
    private void callInside(LongConsumer nativeCall) {
        long handle;
        synchronized (mLifecycleLock) {
            handle = mNativeHandle;
            if (handle == 0) {
                return;
            }
            mCallsInside++;
        }
        try {
            setterPastCheck();
            nativeCall.accept(handle);
        } finally {
            synchronized (mLifecycleLock) {
                mCallsInside--;
                mLifecycleLock.notifyAll();
            }
        }
    }

    /**
     * Called by each setter that will reach the native driver, once it has taken the handle and before its
     * native call; a stop may clear the handle meanwhile. Nothing here: a subclass may watch that moment.
     */
    protected void setterPastCheck() {}

    /** The sample rates reported so far, oldest first. */
    public List<Double> sampleRates() {
        synchronized (mReportsLock) {
            return List.copyOf(mSampleRates);
        }
    }

    /** Waits until at least count sample rates have been reported; false when the time ran out first. */
    public boolean awaitSampleRates(int count, long timeoutMillis) throws InterruptedException {
        synchronized (mReportsLock) {
            return DeadlineWait.awaitCondition(
                    mReportsLock, () -> mSampleRates.size() >= count, timeoutMillis);
        }
    }

    /** The device's sample rate, at start and after each change. */
    protected void notifySampleRateChangeFromNative(double hz) {
        synchronized (mReportsLock) {
            mSampleRates.add(hz);
            mReportsLock.notifyAll();
        }
    }

    /** Never reported on this platform. */
    protected void notifyBufferSizeChangeFromNative(int size) {}

    /** Never reported on this platform. */
    protected void notifyNumberOfUsbIrpsChangeFromNative(int count) {}

    private native long startNative(String deviceIdentifier);

    private native void stopNative(long handle);

    private native void setSampleRateNative(long handle, double hz);

    private native void setBufferSizeNative(long handle, int size);

    private native void setNumberOfUsbIrpsNative(long handle, int count);
}
