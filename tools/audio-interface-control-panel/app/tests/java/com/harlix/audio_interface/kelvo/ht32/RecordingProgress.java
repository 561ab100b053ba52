package com.harlix.audio_interface.kelvo.ht32;

import java.util.ArrayList;
import java.util.List;

/** Records the progress it is given; throws from the call numbered throwingCall (from 1), when above 0. */
public final class RecordingProgress implements NativeHT32Flasher.Progress {
    private final List<Double> fractions = new ArrayList<>();
    private final int throwingCall;

    public RecordingProgress(int throwingCall) {
        this.throwingCall = throwingCall;
    }

    @Override
    public void accept(double fraction) {
        fractions.add(fraction);
        if (fractions.size() == throwingCall) {
            throw new IllegalStateException("progress display failed");
        }
    }

    public double[] fractions() {
        return fractions.stream().mapToDouble(Double::doubleValue).toArray();
    }
}
