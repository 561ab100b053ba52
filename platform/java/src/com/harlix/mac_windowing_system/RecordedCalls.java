package com.harlix.mac_windowing_system;

import java.util.ArrayList;
import java.util.List;

/**
 * The callbacks that a recording object took down, one line each, and the failure that every later
 * callback throws once a test asks for it.
 */
final class RecordedCalls {
    private final List<String> calls = new ArrayList<>();
    private RuntimeException failure;

    synchronized void record(String call) {
        calls.add(call);
        if (failure != null) {
            throw failure;
        }
    }

    /** The callbacks recorded since the last call, oldest first. */
    synchronized String[] take() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    synchronized void failWith(RuntimeException failure) {
        this.failure = failure;
    }
}
