package com.harlix.graphics.render_commands;

import java.util.function.LongSupplier;

/** A supplier that fails as a faulty caller would. */
public final class ThrowingResourceSupplier implements LongSupplier {
    @Override
    public long getAsLong() {
        throw new IllegalStateException("no resource to supply");
    }
}
