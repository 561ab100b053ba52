// A process with its own Java virtual machine on the class path it is given,
// which resolves the graphics JNI lookups twice.
//
//   graphics-jni-probe CLASSPATH

#include <cstdio>

#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: graphics-jni-probe CLASSPATH\n");
        return 2;
    }
    harlix::testing::createJavaVm(argv[1], {"-Xcheck:jni"});
    JNIEnv* env = harlix::testing::jniEnv();
    harlix::graphics::initGraphicsJniUtilities(env);
    harlix::graphics::initGraphicsJniUtilities(env);
    return 0;
}
