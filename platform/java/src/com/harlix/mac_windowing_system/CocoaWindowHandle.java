package com.harlix.mac_windowing_system;

/** What every native window offers Java, named by its AppKit window number. */
public abstract class CocoaWindowHandle {
    private final long windowNumber;

    protected CocoaWindowHandle(long windowNumber) {
        this.windowNumber = windowNumber;
    }

    public long getWindowNumber() {
        return windowNumber;
    }

    public native void dispose(long window);

    public native void show(long window);

    public native void hide(long window);

    public native void move(long window, int x, int y);

    public native void resize(long window, int width, int height);

    public native void setBounds(long window, int x, int y, int width, int height);

    public native void setIsMouseCursorVisible(long window, boolean visible);

    public native void moveMouseCursorTo(long window, double x, double y);

    public native void setMouseCursorStyle(long window, int cursorId);
}
