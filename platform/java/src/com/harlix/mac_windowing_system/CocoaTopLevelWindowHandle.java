package com.harlix.mac_windowing_system;

/** The Java side of a top-level window, named by its AppKit window number. */
public class CocoaTopLevelWindowHandle {
    private final long windowNumber;

    public CocoaTopLevelWindowHandle(long windowNumber) {
        this.windowNumber = windowNumber;
    }

    public long getWindowNumber() {
        return windowNumber;
    }
}
