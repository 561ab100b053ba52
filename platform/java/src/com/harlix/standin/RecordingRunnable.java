package com.harlix.standin;

import java.util.ArrayList;
import java.util.List;

/** A runnable that records its name when it runs, so that tests can see which ran and in what order. */
public class RecordingRunnable implements Runnable {
    private static final List<String> ran = new ArrayList<>();
    private final String name;

    public RecordingRunnable(String name) {
        this.name = name;
    }

    @Override
    public void run() {
        synchronized (ran) {
            ran.add(name);
        }
    }

    /** The names of the runnables that ran since the last call, in order. */
    public static String[] takeRan() {
        synchronized (ran) {
            String[] taken = ran.toArray(new String[0]);
            ran.clear();
            return taken;
        }
    }
}
