package com.harlix.audio_interface.doc;

import java.util.ArrayList;
import java.util.List;

/**
 * The driver of one attached audio interface, through the native library HarlixTavroControlPanelApp, which
 * the application loads. Once started it finds the interface's audio device, reports its sample rate and
 * every later change of it, and sets it on request. The reports come on native threads; this class records
 * them, and a subclass may act on them as well.
 */
public class AudioInterfaceDriver {
    /** The native driver's address while started, else 0; the native setters read it. */
    private long mNativeHandle;

    private final Object mReportsLock = new Object();
    private final List<Double> mSampleRates = new ArrayList<>();

    /**
     * Starts the native driver for the device that the identifier names (the I/O Registry entry ID of the
     * interface's HID service after the first colon). Returns at once; the device is looked for meanwhile.
     */
    public void start(String deviceIdentifier) {
        if (mNativeHandle != 0) {
            throw new IllegalStateException("The driver has been started already");
        }
        mNativeHandle = startNative(deviceIdentifier);
    }

    /** Stops the native driver and waits until it has ended; nothing when it is not started. */
    public void stop() {
        long handle = mNativeHandle;
        mNativeHandle = 0;
        stopNative(handle);
    }

    /** Asks for the sample rate; the change is reported once the device has made it. */
    public void setSampleRate(double hz) {
        setSampleRateNative(hz);
    }

    public void setBufferSize(int size) {
        setBufferSizeNative(size);
    }

    public void setNumberOfUsbIrps(int count) {
        setNumberOfUsbIrpsNative(count);
    }

    /** The sample rates reported so far, oldest first. */
    public List<Double> sampleRates() {
        synchronized (mReportsLock) {
            return List.copyOf(mSampleRates);
        }
    }

    /** Waits until at least count sample rates have been reported; false when the time ran out first. */
    public boolean awaitSampleRates(int count, long timeoutMillis) throws InterruptedException {
        long deadline = System.nanoTime() + timeoutMillis * 1_000_000;
        synchronized (mReportsLock) {
            while (mSampleRates.size() < count) {
                long left = deadline - System.nanoTime();
                if (left <= 0) {
                    return false;
                }
                mReportsLock.wait(left / 1_000_000, (int) (left % 1_000_000));
            }
            return true;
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

    private native void setSampleRateNative(double hz);

    private native void setBufferSizeNative(int size);

    private native void setNumberOfUsbIrpsNative(int count);
}
