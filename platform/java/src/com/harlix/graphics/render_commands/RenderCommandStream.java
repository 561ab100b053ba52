package com.harlix.graphics.render_commands;

import com.harlix.graphics.util.NativeMemory;
import java.io.ByteArrayOutputStream;

/** Writes a render-command stream: each command its 32-bit number and operands, little-endian. */
public final class RenderCommandStream {
    private final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    private int commands;

    public RenderCommandStream command(int number) {
        commands++;
        return i32(number);
    }

    public RenderCommandStream i32(int value) {
        for (int i = 0; i < 4; i++) {
            bytes.write(value >>> (8 * i));
        }
        return this;
    }

    public RenderCommandStream i64(long value) {
        for (int i = 0; i < 8; i++) {
            bytes.write((int) (value >>> (8 * i)));
        }
        return this;
    }

    public RenderCommandStream f32(float value) {
        return i32(Float.floatToIntBits(value));
    }

    public RenderCommandStream f64(double value) {
        return i64(Double.doubleToLongBits(value));
    }

    public RenderCommandStream bool(boolean value) {
        bytes.write(value ? 1 : 0);
        return this;
    }

    public RenderCommandStream u8(int value) {
        bytes.write(value);
        return this;
    }

    /** A binary string: one byte per character when all are ASCII, else big-endian UTF-16, top bit set. */
    public RenderCommandStream string(String text) {
        boolean ascii = text.chars().allMatch(c -> c < 128);
        i32(ascii ? text.length() : text.length() | 0x80000000);
        for (char c : text.toCharArray()) {
            if (!ascii) {
                bytes.write(c >>> 8);
            }
            bytes.write(c);
        }
        return this;
    }

    public byte[] toByteArray() {
        return bytes.toByteArray();
    }

    public int commandCount() {
        return commands;
    }

    /** Runs the stream on the executor from native memory, as the application hands its streams over. */
    public void executeOn(long executor) throws ReflectiveOperationException {
        byte[] bytes = toByteArray();
        long address = NativeMemory.copyIn(bytes);
        try {
            NativeRenderCommandExecutor.executeRenderCommands(
                    executor, address, bytes.length, commandCount());
        } finally {
            NativeMemory.free(address);
        }
    }
}
