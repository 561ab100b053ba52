package com.harlix.windowing_system;

/** A range of characters of a text field: its first character and how many follow. */
public class TextRange {
    private final int offset;
    private final int length;

    public TextRange(int offset, int length) {
        this.offset = offset;
        this.length = length;
    }

    public int getOffset() {
        return offset;
    }

    public int getLength() {
        return length;
    }
}
