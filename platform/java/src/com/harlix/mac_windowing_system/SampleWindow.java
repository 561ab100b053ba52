package com.harlix.mac_windowing_system;

/**
 * A titled window of the windowing system, made as the application makes its windows: a content view on the
 * graphics library's Metal device, the window around it, the view's layer for the graphics subsystem, then
 * shown. Made and closed on the main thread.
 */
public final class SampleWindow implements AutoCloseable {
    /** The layer's pixel format: 8-bit blue, green, red and alpha. */
    private static final int BGRA8_UNORM = 80;

    private final CocoaTitledWindowHandle handle = new CocoaTitledWindowHandle();
    private final long window;
    private final long layer;

    /** A window whose content is width x height pixels at the top-left corner of the primary screen. */
    public SampleWindow(CocoaDisplay display, int width, int height) {
        long device = display.getMetalDeviceAddress();
        if (device == 0) {
            throw new IllegalStateException("No Metal device for a window's layer");
        }
        long view = handle.createNativeView(device, width, height, BGRA8_UNORM);
        window = handle.create(0, 0, 0, width, height, view, false);
        layer = handle.getNativeLayerAddress(view);
        handle.show(window);
    }

    /** The address of the content view's Metal layer, lent while the window is open. */
    public long layerAddress() {
        return layer;
    }

    @Override
    public void close() {
        handle.dispose(window);
    }
}
