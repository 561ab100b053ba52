package com.harlix.mac_windowing_system;

import com.harlix.windowing_system.TextRange;
import java.util.HashSet;
import java.util.Set;

/**
 * The text input object of a focused text field. It records every callback that reaches it, in order, as a
 * line of text with the method's name and arguments, and answers the questions about its text with what the
 * test set. Like a text field, it swallows the release of a key that the input method took, once.
 */
public class CocoaTextInputSession {
    private final RecordedCalls calls = new RecordedCalls();
    private final Set<Integer> keyUpsToIgnore = new HashSet<>();
    private TextRange selectedRange = new TextRange(0, 0);
    private TextRange markedRange;
    private boolean hasMarkedText;
    private CocoaTextInputFirstRectResult firstRect;
    private int characterIndex = -1;

    public void ignoreNextKeyUpEventForScanCode(int keyCode) {
        record
        ("ignoreNextKeyUpEventForScanCode " + keyCode);
        keyUpsToIgnore.add(keyCode);
    }

    public boolean shouldIgnoreKeyUpEventForScanCode(int keyCode) {
        record
        ("shouldIgnoreKeyUpEventForScanCode " + keyCode);
        return keyUpsToIgnore.remove(keyCode);
    }

    public void insertText(String text, int replacementLocation, int replacementLength) {
        record
        ("insertText " + text + " " + replacementLocation + " " + replacementLength);
    }

    public void setMarkedText(String text, int selectedLocation, int selectedLength, int underlinedLocation,
            int underlinedLength) {
        record
        ("setMarkedText " + text + " " + selectedLocation + " " + selectedLength + " " + underlinedLocation
                + " " + underlinedLength);
    }

    public void unmarkText() {
        record
        ("unmarkText");
    }

    public TextRange selectedRange() {
        record
        ("selectedRange");
        return selectedRange;
    }

    public TextRange markedRange() {
        record
        ("markedRange");
        return markedRange;
    }

    public boolean hasMarkedText() {
        record
        ("hasMarkedText");
        return hasMarkedText;
    }

    public CocoaTextInputFirstRectResult firstRect(int location, int length) {
        record
        ("firstRect " + location + " " + length);
        return firstRect;
    }

    public int characterIndex(double x, double y) {
        record
        ("characterIndex " + x + " " + y);
        return characterIndex;
    }

    /** The answers of the questions from now on; null ranges and rectangles stand for none. */
    public synchronized void answer(TextRange selected, TextRange marked, boolean hasMarked,
            CocoaTextInputFirstRectResult rect, int index) {
        selectedRange = selected;
        markedRange = marked;
        hasMarkedText = hasMarked;
        firstRect = rect;
        characterIndex = index;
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
