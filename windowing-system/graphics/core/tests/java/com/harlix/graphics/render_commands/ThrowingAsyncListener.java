package com.harlix.graphics.render_commands;

/** A listener that fails as a faulty caller would. */
public final class ThrowingAsyncListener implements AsyncListener {
    @Override
    public void taskCompleted() {
        throw new IllegalStateException("cannot take the result");
    }
}
