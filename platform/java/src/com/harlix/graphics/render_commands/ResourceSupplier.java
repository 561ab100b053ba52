package com.harlix.graphics.render_commands;

import java.util.function.LongSupplier;

/** Supplies the address of the native resource an id stands for at the moment, and counts the requests. */
public class ResourceSupplier implements LongSupplier {
    private volatile long address;
    private int requests;

    public void setAddress(long address) {
        this.address = address;
    }

    @Override
    public long getAsLong() {
        requests++;
        return address;
    }

    public int requests() {
        return requests;
    }
}
