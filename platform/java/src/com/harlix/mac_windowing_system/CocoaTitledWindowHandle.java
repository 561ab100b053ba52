package com.harlix.mac_windowing_system;

/** An application or dialog window; records its callbacks as every top-level window does. */
public class CocoaTitledWindowHandle extends CocoaTopLevelWindowHandle {
    public CocoaTitledWindowHandle() {
        super(0);
    }

    public native long create(
            long ownerWindowId, int x, int y, int width, int height, long view, boolean hasCustomTitlebar);

    public native void setSizeHints(long window, int minWidth, int minHeight, int maxWidth, int maxHeight);

    public native boolean isMiniaturized(long window);

    public native boolean isZoomed(long window);

    public native void miniaturize(long window);

    public native void deminiaturize(long window);

    public native void zoom(long window);

    public native void activate(long window);

    public native void bringToFront(long window);

    public native void addOrUpdateCaptionArea(
            long window, int captionId, int x, int y, int width, int height);

    public native void removeCaptionArea(long window, int captionId);

    public void handleWindowOcclusionChangedEvent(boolean visible) {
        record
        ("handleWindowOcclusionChangedEvent " + visible);
    }

    public void handleWindowCloseRequestEvent() {
        record
        ("handleWindowCloseRequestEvent");
    }

    public void handleWindowZoomedChangedEvent(boolean zoomed) {
        record
        ("handleWindowZoomedChangedEvent " + zoomed);
    }

    public void handleWindowDidMiniaturizeEvent() {
        record
        ("handleWindowDidMiniaturizeEvent");
    }

    public void handleWindowDidDeminiaturizeEvent() {
        record
        ("handleWindowDidDeminiaturizeEvent");
    }
}
