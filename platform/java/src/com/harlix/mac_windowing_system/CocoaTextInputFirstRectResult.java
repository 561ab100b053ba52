package com.harlix.mac_windowing_system;

/** Where the first line of a range of characters lies on screen, and the part of the range it holds. */
public class CocoaTextInputFirstRectResult {
    public float x;
    public float y;
    public float width;
    public float height;
    public int offset;
    public int length;

    public CocoaTextInputFirstRectResult(
            float x, float y, float width, float height, int offset, int length) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
        this.offset = offset;
        this.length = length;
    }
}
