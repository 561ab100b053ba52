package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The display object that the windowing system reports to. It records every callback that reaches it, in
 * order, as a line of text with the method's name and arguments, so that tests can read them back.
 */
public class CocoaDisplay {
    private final List<String> calls = new ArrayList<>();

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

    /** The callbacks recorded since the last call, oldest first. */
    public synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    private synchronized void record(String call) {
        calls.add(call);
    }
}
