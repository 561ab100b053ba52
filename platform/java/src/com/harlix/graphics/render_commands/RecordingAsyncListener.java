package com.harlix.graphics.render_commands;

/** Counts the completed tasks it was told of. */
public class RecordingAsyncListener implements AsyncListener {
    private int completedTasks;

    @Override
    public void taskCompleted() {
        completedTasks++;
    }

    public int completedTasks() {
        return completedTasks;
    }
}
