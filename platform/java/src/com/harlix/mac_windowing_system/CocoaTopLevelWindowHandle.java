package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The Java side of a top-level window, named by its AppKit window number. It records every callback that
 * reaches it, in order, as a line of text with the method's name and arguments.
 */
public class CocoaTopLevelWindowHandle {
    private final long windowNumber;
    private final List<String> calls = new ArrayList<>();

    public CocoaTopLevelWindowHandle(long windowNumber) {
        this.windowNumber = windowNumber;
    }

    public long getWindowNumber() {
        return windowNumber;
    }

    public void handleKeyPressedEvent(long time, int modifiers, int mouseFlags, boolean capsLock, int keyCode,
            int layoutKeyCode, int usKeyCode, boolean isRepeat) {
        record
        ("handleKeyPressedEvent " + time + " " + modifiers + " " + mouseFlags + " " + capsLock + " " + keyCode
                + " " + layoutKeyCode + " " + usKeyCode + " " + isRepeat);
    }

    public void handleKeyReleasedEvent(long time, int modifiers, int mouseFlags, boolean capsLock,
            int keyCode, int layoutKeyCode, int usKeyCode) {
        record
        ("handleKeyReleasedEvent " + time + " " + modifiers + " " + mouseFlags + " " + capsLock + " "
                + keyCode + " " + layoutKeyCode + " " + usKeyCode);
    }

    /** The callbacks recorded since the last call, oldest first. */
    public synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    private synchronized void record(String call) {
        calls.add(call);
    }
}
