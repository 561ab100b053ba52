#pragma once

// Paths in the build and source trees that a test binary is given when it is
// built: its CMake target names the ones it uses (harlix_test_paths), which are
// defined in a generated source of their own. As compile definitions they
// would differ from clone to clone and keep every source of the binary out of
// the compiler cache.

// The probe program (testing/probe).
extern const char* const HARLIX_PROBE;
// The Java side, harlix.jar.
extern const char* const HARLIX_JAR;
// The programs that start a virtual machine of their own for the graphics JNI tests.
extern const char* const GRAPHICS_JNI_PROBE;
extern const char* const SKIA_JNI_PROBE;
// The reviewed images of the Cairo golden tests.
extern const char* const GOLDEN_IMAGES;
// The control panel's executable in its bundle, and the Java home the bundle links to.
extern const char* const HARLIX_LAUNCHER;
extern const char* const HARLIX_JAVA_HOME;
// The application service URL the build was configured with.
extern const char* const HARLIX_APPLICATION_SERVICE_URL;
// Preloaded into a program, makes its main thread's thread creations fail (testing/threads).
extern const char* const HARLIX_FAILING_MAIN_THREAD_CREATION;
