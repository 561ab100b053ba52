package com.harlix.mac_windowing_system;

/** A borderless menu or tool tip above everything else. */
public class CocoaPopupWindowHandle extends CocoaTopLevelWindowHandle {
    public CocoaPopupWindowHandle() {
        super(0);
    }

    public native long create(int x, int y, int width, int height, long view);
}
