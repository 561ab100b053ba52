package com.harlix.standin;

/**
 * The main run loop of the windowing stand-ins, for Java-driven tests without a launcher. The caller loads
 * the library harlix-stand-in-main-loop first.
 */
public final class StandInMainLoop {
    private StandInMainLoop() {}

    /**
     * Runs the main run loop on the calling thread, which becomes the main thread, until nothing is ready;
     * answers how much work it handled.
     */
    public static native int runUntilIdle();
}
