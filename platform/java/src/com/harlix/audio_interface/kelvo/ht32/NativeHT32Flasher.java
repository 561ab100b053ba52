package com.harlix.audio_interface.kelvo.ht32;

/**
 * Updates and reads the firmware of the audio interface's HT32 microcontroller through the native library
 * HarlixTavroControlPanelApp, which the application loads. Both calls block the calling thread for the whole
 * exchange with the device.
 */
public final class NativeHT32Flasher {
    /** Receives the progress of an update, from 0 to 1, on the thread that called {@link #flashImpl}. */
    @FunctionalInterface
    public interface Progress {
        void accept(double fraction);
    }

    private NativeHT32Flasher() {}

    /**
     * Writes the image to the device and verifies it. Returns 0 on success, 1 for an image that cannot be
     * flashed or another firmware error, 2 for any other error (among them a null image), 3 for an
     * input/output error with the device, 4 when no device is attached, 5 when the device's checksum differs.
     * A null progress receives nothing. An exception thrown by the progress is thrown from here once the
     * update has ended.
     */
    public static native int flashImpl(byte[] image, Progress progress);

    /** The device's firmware version, 0 to 65535, or -1 when it cannot be read. */
    public static native int getFirmwareVersionImpl();
}
