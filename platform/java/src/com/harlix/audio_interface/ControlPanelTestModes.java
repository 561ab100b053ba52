package com.harlix.audio_interface;

import java.io.FileOutputStream;
import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.lang.reflect.Field;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * What {@link ControlPanelApplication} does when its arguments hold "--test-mode" and a mode: ways for the
 * launcher's tests to see what reached Java and to end the process as the application might.
 *
 * <ul>
 * <li>report: attaches the display, prints the options of the virtual machine, its class path, the arguments,
 * the open-files limit and the working folder, then stops the event loop;
 * <li>return: returns from main;
 * <li>exit CODE: ends with System.exit(CODE);
 * <li>throw: throws from main;
 * <li>kill: kills its own process with SIGKILL;
 * <li>crash: makes the virtual machine crash by writing to address 0;
 * <li>started PATH: writes "started" to the file (a pipe of a benchmark) and returns.
 * </ul>
 */
final class ControlPanelTestModes {
    private ControlPanelTestModes() {}

    static void run(String mode, String[] args, int modeIndex) throws Exception {
        String operand = modeIndex + 2 < args.length ? args[modeIndex + 2] : "";
        switch (mode) {
            case "report" -> report(args);
            case "return" -> System.out.println("Returning from main");
            case "exit" -> System.exit(Integer.parseInt(operand));
            case "throw" -> throw new IllegalStateException("thrown by the test mode");
            case "kill" -> kill();
            case "crash" -> crash();
            case "started" -> {
                try (FileOutputStream out = new FileOutputStream(operand)) {
                    out.write("started\n".getBytes(StandardCharsets.UTF_8));
                }
            }
            default -> throw new IllegalArgumentException("unknown test mode " + mode);
        }
    }

    private static void report(String[] args) throws Exception {
        ControlPanelApplication.attachDisplay();
        for (String option : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            System.out.println("option " + option);
        }
        System.out.println("class path " + System.getProperty("java.class.path"));
        for (String arg : args) {
            System.out.println("argument " + arg.length() + " " + arg);
        }
        for (String line : Files.readAllLines(Path.of("/proc/self/limits"))) {
            if (line.startsWith("Max open files")) {
                System.out.println("limit " + line.replaceAll(" +", " ").trim());
            }
        }
        System.out.println("working directory " + System.getProperty("user.dir"));
        System.out.flush();
        ControlPanelApplication.stopEventLoopAndAwaitEnd();
    }

    private static void kill() throws IOException, InterruptedException {
        String pid = Long.toString(ProcessHandle.current().pid());
        new ProcessBuilder("kill", "-KILL", pid).inheritIO().start().waitFor();
        Thread.sleep(Long.MAX_VALUE);
    }

    private static void crash() throws ReflectiveOperationException {
        Class<?> unsafeClass = Class.forName("sun.misc.Unsafe");
        Field theUnsafe = unsafeClass.getDeclaredField("theUnsafe");
        theUnsafe.setAccessible(true);
        Object unsafe = theUnsafe.get(null);
        unsafeClass.getMethod("putAddress", long.class, long.class).invoke(unsafe, 0L, 0L);
    }
}
