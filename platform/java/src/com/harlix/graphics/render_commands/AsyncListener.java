package com.harlix.graphics.render_commands;

/** Told on the rendering thread when a task of a render command (saving an image) has finished. */
public interface AsyncListener {
    void taskCompleted();
}
