package com.harlix.graphics.render_commands;

import java.util.function.LongSupplier;

/**
 * The natives of a render-command executor, which a graphics backend creates and hands over as its address.
 * Resources are named by 32-bit ids; native objects cross as their addresses.
 */
public final class NativeRenderCommandExecutor {
    private NativeRenderCommandExecutor() {}

    /** The executor takes over the native resource at that address. */
    public static native void registerResource(long executor, int id, long resource);

    /** The id stands for whatever resource address the supplier returns when a command names it. */
    public static native void registerResourceSupplier(long executor, int id, LongSupplier supplier);

    /** The listener is told when a task that names the id has finished. */
    public static native void registerAsyncListener(long executor, int id, AsyncListener listener);

    public static native void deleteNativeRenderCommandExecutor(long executor);

    /**
     * Replays numCommands commands from the length bytes at address, on the calling thread. A malformed
     * stream is logged, not thrown.
     */
    public static native void executeRenderCommands(
            long executor, long address, long length, int numCommands);

    /** Presents every window surface of the executor. */
    public static native void endFrame(long executor);

    public static native long[] blockUntilNextFrame(long executor);

    /** Deletes a native resource that was never registered with an executor. */
    public static native void deleteNativeRenderCommandResource(long resource);
}
