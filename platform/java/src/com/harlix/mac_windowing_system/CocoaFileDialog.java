package com.harlix.mac_windowing_system;

import java.util.Arrays;

/**
 * A system open or save panel. It records the answer that reaches it, as a line of text with the method's
 * name and arguments, so that tests can read it back.
 */
public class CocoaFileDialog {
    private final RecordedCalls calls = new RecordedCalls();

    /**
     * Shows the panel and returns once it has begun; the user's answer arrives later, on the main thread,
     * through handleFileSelection or handleCancel. The initial directory is a URL as text.
     */
    public native void showNative(long ownerWindowId, String title, boolean isSave,
            boolean allowMultiSelection, boolean canChooseFiles, boolean canChooseDirectories,
            boolean shouldConfirmFileOverwrite, String[] allowedFileTypes, String initialDir,
            String initialFileName);

    /** The paths the user chose, in the panel's order. */
    public void handleFileSelection(String[] paths) {
        record
        ("handleFileSelection " + Arrays.toString(paths));
    }

    public void handleCancel() {
        record
        ("handleCancel");
    }

    /** Makes every later callback record itself and then throw the exception. */
    public void failCallbacksWith(RuntimeException failure) {
        calls.failWith(failure);
    }

    /** The callbacks recorded since the last call, oldest first. */
    public String[] takeCalls() {
        return calls.take();
    }

    private void record(String call) {
        calls.record(call);
    }
}
