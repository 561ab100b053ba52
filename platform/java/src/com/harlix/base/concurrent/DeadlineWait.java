package com.harlix.base.concurrent;

import java.util.function.BooleanSupplier;

/** Waits on a monitor until a condition holds, for a bounded time. */
public final class DeadlineWait {
    private DeadlineWait() {}

    /**
     * Waits on the monitor, which the caller holds, until the condition holds or {@code timeoutMillis} have
     * passed; answers whether it holds. The condition is checked with the monitor held, at once and after
     * each wake-up.
     */
    public static boolean awaitCondition(Object monitor, BooleanSupplier condition, long timeoutMillis)
            throws InterruptedException {
        long deadline = System.nanoTime() + timeoutMillis * 1_000_000;
        while (!condition.getAsBoolean()) {
            long left = deadline - System.nanoTime();
            if (left <= 0) {
                return false;
            }
            monitor.wait(left / 1_000_000, (int) (left % 1_000_000));
        }
        return true;
    }
}
