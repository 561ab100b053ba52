package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A system open or save panel. It records the answer that reaches it, as a line of text with the method's
 * name and arguments, so that tests can read it back.
 */
public class CocoaFileDialog {
    private final List<String> calls = new ArrayList<>();
    private RuntimeException callbackFailure;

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
    public synchronized void failCallbacksWith(RuntimeException failure) {
        callbackFailure = failure;
    }

    /** The callbacks recorded since the last call, oldest first. */
    public synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    private synchronized void record(String call) {
        calls.add(call);
        if (callbackFailure != null) {
            throw callbackFailure;
        }
    }
}
