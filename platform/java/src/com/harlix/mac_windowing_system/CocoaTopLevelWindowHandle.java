package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The Java side of a top-level window, named by its AppKit window number. It records every callback that
 * reaches it, in order, as a line of text with the method's name and arguments.
 */
public class CocoaTopLevelWindowHandle extends CocoaWindowHandle {
    private final List<String> calls = new ArrayList<>();
    private int dragAnswer;
    private boolean dropAnswer;
    private RuntimeException dragFailure;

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

    public int handleDragEnterEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions,
            String[] pasteboardTypes) {
        recordDrag("handleDragEnterEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions)
                + " " + String.join(",", pasteboardTypes));
        return dragAnswer;
    }

    public int handleDragOverEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        recordDrag("handleDragOverEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
        return dragAnswer;
    }

    public void handleDragExitEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        recordDrag("handleDragExitEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
    }

    public void handleDragEndEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        recordDrag("handleDragEndEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
    }

    public boolean handlePrepareForDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        recordDrag("handlePrepareForDropEvent "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions));
        return dropAnswer;
    }

    public boolean handlePerformDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        recordDrag("handlePerformDropEvent "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions));
        return dropAnswer;
    }

    public void handleConcludeDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        recordDrag("handleConcludeDropEvent "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions));
    }

    /**
     * What the drag callbacks answer from now on: the drop action of enter and over, and prepare and
     * perform.
     */
    public synchronized void answerDrags(int dropAction, boolean acceptDrop) {
        dragAnswer = dropAction;
        dropAnswer = acceptDrop;
    }

    /** Makes every later drag callback record itself and then throw the exception. */
    public synchronized void failDragCallbacksWith(RuntimeException failure) {
        dragFailure = failure;
    }

    /** The callbacks recorded since the last call, oldest first. */
    public synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    protected synchronized void record(String call) {
        calls.add(call);
    }

    protected synchronized void recordDrag(String call) {
        calls.add(call);
        if (dragFailure != null) {
            throw dragFailure;
        }
    }

    private static String dropEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        return sequenceNumber + " " + pasteboardName + " "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions);
    }

    private static String drop(int buttons, int modifiers, boolean capsLock, float x, float y, float screenX,
            float screenY, int sourceActions) {
        return buttons + " " + modifiers + " " + capsLock + " " + x + " " + y + " " + screenX + " " + screenY
                + " " + sourceActions;
    }
}
