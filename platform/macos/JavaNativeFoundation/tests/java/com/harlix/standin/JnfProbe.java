package com.harlix.standin;

/**
 * What the JavaNativeFoundation tests call: methods of each result kind and fields, recording their
 * arguments.
 */
public class JnfProbe {
    public int count = 3;
    public float ratio = 1.5f;
    private final StringBuilder calls = new StringBuilder();

    public void record(String text, int number, boolean flag, long big, float small, double real) {
        calls.append(text)
                .append(' ')
                .append(number)
                .append(' ')
                .append(flag)
                .append(' ')
                .append(big)
                .append(' ')
                .append(small)
                .append(' ')
                .append(real);
    }

    public String calls() {
        return calls.toString();
    }

    public int twice(int value) {
        return 2 * value;
    }

    public boolean isEmpty(String text) {
        return text.isEmpty();
    }

    public String echo(String text) {
        return text;
    }
}
