package com.harlix.mac_windowing_system;

/**
 * The Java side of a top-level window, named by its AppKit window number. It records every callback that
 * reaches it, in order, as a line of text with the method's name and arguments.
 */
public class CocoaTopLevelWindowHandle extends CocoaWindowHandle {
    private final RecordedCalls calls = new RecordedCalls();
    private int dragAnswer;
    private boolean dropAnswer;
    private String disposingCallback;
    private long disposedWindow;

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

    public int handleDragEnterEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions,
            String[] pasteboardTypes) {
        record
        ("handleDragEnterEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions)
                + " " + String.join(",", pasteboardTypes));
        return dragAnswer;
    }

    public int handleDragOverEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        record
        ("handleDragOverEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
        return dragAnswer;
    }

    public void handleDragExitEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        record
        ("handleDragExitEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
    }

    public void handleDragEndEvent(int sequenceNumber, String pasteboardName, int buttons, int modifiers,
            boolean capsLock, float x, float y, float screenX, float screenY, int sourceActions) {
        record
        ("handleDragEndEvent "
                + dropEvent(sequenceNumber, pasteboardName, buttons, modifiers, capsLock, x, y, screenX,
                        screenY, sourceActions));
    }

    public boolean handlePrepareForDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        record
        ("handlePrepareForDropEvent "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions));
        return dropAnswer;
    }

    public boolean handlePerformDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        record
        ("handlePerformDropEvent "
                + drop(buttons, modifiers, capsLock, x, y, screenX, screenY, sourceActions));
        return dropAnswer;
    }

    public void handleConcludeDropEvent(int buttons, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, int sourceActions) {
        record
        ("handleConcludeDropEvent "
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

    public native long createNativeView(long device, int width, int height, int pixelFormat);

    public native long getNativeLayerAddress(long view);

    public void handleMouseMovedEvent(long time, int modifiers, int button, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ) {
        record
        ("handleMouseMovedEvent "
                + pointer(time, modifiers, button, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ));
    }

    public void handleMouseEnterEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ) {
        record
        ("handleMouseEnterEvent "
                + pointer(time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY,
                        deltaZ));
    }

    public void handleMouseExitEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ) {
        record
        ("handleMouseExitEvent "
                + pointer(time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY,
                        deltaZ));
    }

    public void handleMouseButtonPressedEvent(long time, int modifiers, int buttonMask, int button,
            boolean capsLock, float x, float y, float screenX, float screenY, float deltaX, float deltaY,
            float deltaZ, int clickCount) {
        record
        ("handleMouseButtonPressedEvent " + time + " " + modifiers + " " + buttonMask + " " + button + " "
                + capsLock + " " + x + " " + y + " " + screenX + " " + screenY + " " + deltaX + " " + deltaY
                + " " + deltaZ + " " + clickCount);
    }

    public void handleMouseButtonReleasedEvent(long time, int modifiers, int buttonMask, int button,
            boolean capsLock, float x, float y, float screenX, float screenY, float deltaX, float deltaY,
            float deltaZ, int clickCount) {
        record
        ("handleMouseButtonReleasedEvent " + time + " " + modifiers + " " + buttonMask + " " + button + " "
                + capsLock + " " + x + " " + y + " " + screenX + " " + screenY + " " + deltaX + " " + deltaY
                + " " + deltaZ + " " + clickCount);
    }

    public void handleMouseWheelEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ,
            float scrollingDeltaX, float scrollingDeltaY, boolean hasPreciseDeltas, boolean isInPhase) {
        record
        ("handleMouseWheelEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + scrollingDeltaX + " " + scrollingDeltaY + " " + hasPreciseDeltas + " " + isInPhase);
    }

    public void handleMagnifyEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ,
            double magnification, int touches) {
        record
        ("handleMagnifyEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + magnification + " " + touches);
    }

    public void handleRotateEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ, double rotation,
            int touches) {
        record
        ("handleRotateEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + rotation + " " + touches);
    }

    public void handleBeginGestureEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ, double value,
            int touches) {
        record
        ("handleBeginGestureEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + value + " " + touches);
    }

    public void handleEndGestureEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ, double value,
            int touches) {
        record
        ("handleEndGestureEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + value + " " + touches);
    }

    public void handleSmartMagnifyEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x,
            float y, float screenX, float screenY, float deltaX, float deltaY, float deltaZ, int touches) {
        record
        ("handleSmartMagnifyEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + touches);
    }

    public void handleSwipeEvent(long time, int modifiers, int buttonMask, boolean capsLock, float x, float y,
            float screenX, float screenY, float deltaX, float deltaY, float deltaZ, int touches) {
        record
        ("handleSwipeEvent "
                + pointer(
                        time, modifiers, buttonMask, capsLock, x, y, screenX, screenY, deltaX, deltaY, deltaZ)
                + " " + touches);
    }

    public void handlePressureChangeEvent(long time, int modifiers, boolean capsLock, float x, float y,
            float screenX, float screenY, float deltaX, float deltaY, float pressure, int stage, int phase) {
        record
        ("handlePressureChangeEvent " + time + " " + modifiers + " " + capsLock + " " + x + " " + y + " "
                + screenX + " " + screenY + " " + deltaX + " " + deltaY + " " + pressure + " " + stage + " "
                + phase);
    }

    private static String pointer(long time, int modifiers, int buttons, boolean capsLock, float x, float y,
            float screenX, float screenY, float deltaX, float deltaY, float deltaZ) {
        return time + " " + modifiers + " " + buttons + " " + capsLock + " " + x + " " + y + " " + screenX
                + " " + screenY + " " + deltaX + " " + deltaY + " " + deltaZ;
    }

    /** The callbacks recorded since the last call, oldest first. */
    public String[] takeCalls() {
        return calls.take();
    }

    /** Makes every later callback record itself and then throw the exception. */
    public void failCallbacksWith(RuntimeException failure) {
        calls.failWith(failure);
    }

    /**
     * Makes the next callback of the method dispose of the window right after it is recorded, as Java may
     * let a window go in any of its callbacks.
     */
    public synchronized void disposeOnCallback(String method, long window) {
        disposingCallback = method;
        disposedWindow = window;
    }

    protected void record(String call) {
        calls.record(call);
        long window = takeDisposal(call);
        if (window != 0) {
            dispose(window);
        }
    }

    /** The window to dispose of after this call, 0 for none. */
    private synchronized long takeDisposal(String call) {
        if (disposingCallback == null || !call.split(" ")[0].equals(disposingCallback)) {
            return 0;
        }
        disposingCallback = null;
        return disposedWindow;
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
