package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The Java side of a top-level window, named by its AppKit window number. It records every callback that
 * reaches it, in order, as a line of text with the method's name and arguments.
 */
public class CocoaTopLevelWindowHandle extends CocoaWindowHandle {
    private final List<String> calls = new ArrayList<>();
    private RuntimeException callbackFailure;

    public CocoaTopLevelWindowHandle(long windowNumber) {
        super(windowNumber);
    }

    public void handleInitScreenParameters(int displayId, float scaleFactor) {
        record
        ("handleInitScreenParameters " + displayId + " " + scaleFactor);
    }

    public void handleWindowMovedEvent(int x, int y) {
        record
        ("handleWindowMovedEvent " + x + " " + y);
    }

    public void handleWindowResizedEvent(int width, int height) {
        record
        ("handleWindowResizedEvent " + width + " " + height);
    }

    public void handleScalingFactorChangedEvent(
            int displayId, int x, int y, int width, int height, float scaleFactor) {
        record
        ("handleScalingFactorChangedEvent " + displayId + " " + x + " " + y + " " + width + " " + height + " "
                + scaleFactor);
    }

    public void handleExposedEvent(int x, int y, int width, int height) {
        record
        ("handleExposedEvent " + x + " " + y + " " + width + " " + height);
    }

    public void handleWindowWillCloseEvent() {
        record
        ("handleWindowWillCloseEvent");
    }

    public void handleWindowActivatedEvent() {
        record
        ("handleWindowActivatedEvent");
    }

    public void handleWindowDeactivatedEvent() {
        record
        ("handleWindowDeactivatedEvent");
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

    protected synchronized void record(String call) {
        calls.add(call);
        if (callbackFailure != null) {
            throw callbackFailure;
        }
    }
}
