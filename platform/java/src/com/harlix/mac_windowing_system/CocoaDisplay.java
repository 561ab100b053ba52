package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The display object that the windowing system reports to. It records every callback that reaches it, in
 * order, as a line of text with the method's name and arguments, so that tests can read them back.
 */
public class CocoaDisplay {
    private final RecordedCalls calls = new RecordedCalls();
    private final List<CocoaTopLevelWindowHandle> windows = new ArrayList<>();

    /** Attaches this display to the windowing system, on its main thread. */
    public native void init();

    /** Runs the runnable on the main thread, behind the work handed to it before. */
    public native void runOnMainThread(Runnable runnable);

    /** Ends the event loop; returns once the main thread has done so. */
    public native void stopEventLoopThread();

    public native long getMetalDeviceAddress();

    public native void captureGpuFrame(long device);

    public native int[] getScreensNative();

    public native void beginEventProcessing();

    public native void endEventProcessing();

    public native void flush();

    public native double getUserDoubleClickTimeInMS();

    public native void associateMouseAndMouseCursorPosition(boolean associate);

    public native void registerMouseCursorStyle(int id, String imagePath, double hotSpotX, double hotSpotY);

    public native void setDragAndDropCursors(int notAllowed, int copy, int move, int link);

    public native String[] getFileListClipboardData(String pasteboardName, String type);

    public native String[] getTextualClipboardData(String pasteboardName, String type);

    public native byte[] getRawClipboardData(String pasteboardName, String type);

    public native String convertNativeDataTypeToMimeType(String type);

    public native String convertMimeTypeToNativeDataType(String mimeType);

    public native void clearNativeClipboard(boolean drag);

    public native void copyTextToNativeClipboard(String text, String type, boolean drag);

    public native void copyDataToNativeClipboard(byte[] data, String type, boolean drag);

    public native void setClipboardToInternalFormat(boolean drag);

    public native void startFileDragAndDrop(long windowNumber, String[] paths);

    public native void startTextDragAndDrop(long windowNumber, String[] texts);

    public native void startInternalDragAndDrop(long windowNumber);

    public native long javaToNativeDropAction(int action);

    public native int nativeToJavaDropAction(int operation);

    public native void setCocoaTextInputSession(CocoaTextInputSession session);

    public native void invalidateCharacterCoordinates();

    public native void discardMarkedText();

    /** The screens are reported again: forget the earlier ones. */
    public void beginScreenEditing() {
        record
        ("beginScreenEditing");
    }

    /**
     * One screen: its rectangle in global pixels (origin at the primary screen's top-left corner, y down),
     * its frame in points (origin at the primary screen's bottom-left corner, y up), its density as Java
     * counts it, its pixels per inch and its scale.
     */
    public void addScreen(int displayId, boolean isPrimary, int x, int y, int width, int height, int pointX,
            int pointY, int pointWidth, int pointHeight, double dpi, double pixelsPerInch, double scale) {
        record
        ("addScreen " + Integer.toUnsignedString(displayId) + " " + isPrimary + " " + x + " " + y + " "
                + width + " " + height + " " + pointX + " " + pointY + " " + pointWidth + " " + pointHeight
                + " " + dpi + " " + pixelsPerInch + " " + scale);
    }

    /** Every screen has been reported. */
    public void endScreenEditing() {
        record
        ("endScreenEditing");
    }

    public void handleApplicationTerminateEvent() {
        record
        ("handleApplicationTerminateEvent");
    }

    public void handleOpenFileEvent(String path) {
        record
        ("handleOpenFileEvent " + path);
    }

    public void handleApplicationHideEvent() {
        record
        ("handleApplicationHideEvent");
    }

    public void handleApplicationUnhideEvent() {
        record
        ("handleApplicationUnhideEvent");
    }

    public void handleApplicationActivateEvent() {
        record
        ("handleApplicationActivateEvent");
    }

    public void handleApplicationDeactivateEvent() {
        record
        ("handleApplicationDeactivateEvent");
    }

    public void handleApplicationSleepEvent() {
        record
        ("handleApplicationSleepEvent");
    }

    public void handleApplicationWakeEvent() {
        record
        ("handleApplicationWakeEvent");
    }

    public void handleUpdateClipboardEvent(String pasteboardName, String[] types) {
        record
        ("handleUpdateClipboardEvent " + pasteboardName + " " + String.join(",", types));
    }

    /** The handle of a window this display knows; null for any other number. */
    public synchronized CocoaTopLevelWindowHandle getTopLevelWindowHandle(long windowNumber) {
        record
        ("getTopLevelWindowHandle " + windowNumber);
        for (CocoaTopLevelWindowHandle window : windows) {
            if (window.getWindowNumber() == windowNumber) {
                return window;
            }
        }
        return null;
    }

    /** Makes the window known to getTopLevelWindowHandle. */
    public synchronized void addWindow(CocoaTopLevelWindowHandle window) {
        windows.add(window);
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
