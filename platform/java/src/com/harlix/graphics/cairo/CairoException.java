package com.harlix.graphics.cairo;

/** A cairo error, with cairo's own description of it. */
public class CairoException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public CairoException(String message) {
        super(message);
    }
}
