// A process with its own Java virtual machine that initialises Skia twice with
// the backend type it is given and then asks for the GPU context twice.
//
//   skia-jni-probe CLASSPATH BACKEND_TYPE

#include <cstdio>
#include <cstdlib>

#include <skia/core/SkFontStyle.h>
#include <skia/core/SkTypeface.h>

#include "com_harlix_graphics_skia_SkiaLibrary.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaLibrary.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skia-jni-probe CLASSPATH BACKEND_TYPE\n");
        return 2;
    }
    harlix::testing::createJavaVm(argv[1], {"-Xcheck:jni"});
    JNIEnv* env = harlix::testing::jniEnv();
    const int backendType = std::atoi(argv[2]);
    Java_com_harlix_graphics_skia_SkiaLibrary_initSkia(env, nullptr, backendType);
    harlix::graphics::SkiaLibrary* library = harlix::graphics::SkiaLibrary::getInstance();
    Java_com_harlix_graphics_skia_SkiaLibrary_initSkia(env, nullptr, backendType);
    if (library == nullptr || library != harlix::graphics::SkiaLibrary::getInstance()) {
        std::fprintf(stderr, "the library was made again\n");
        return 1;
    }
    const bool systemFont =
            library->getFontManager().matchFamilyStyle("DejaVu Sans", SkFontStyle()) != nullptr;
    std::printf("system fonts: %s\n", systemFont ? "found" : "none");
    const bool same =
            harlix::graphics::SkiaGpuContext::getCurrent() == harlix::graphics::SkiaGpuContext::getCurrent();
    std::printf("context: %s, %s\n", harlix::graphics::SkiaGpuContext::getCurrent() ? "gpu" : "none",
                same ? "the same" : "different");
    return 0;
}
