// The visualiser frames that make run saves, drawn from Java with the natives
// that delete the executor and free the engine's blocks recorded: the
// executor's readouts hold the blocks, so it must be deleted first.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com_harlix_graphics_render_commands_NativeRenderCommandExecutor.h"
#include "com_harlix_standin_StandInAudioEngine.h"
#include "env/TemporaryDirectory.h"
#include "jvm/EmbeddedJvm.h"

using harlix::testing::jniEnv;
using harlix::testing::takePendingException;
using harlix::testing::TemporaryDirectory;

namespace {

std::vector<std::string> releases;

void JNICALL deleteExecutor(JNIEnv* env, jclass type, jlong executor) {
    releases.emplace_back("executor");
    Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
            env, type, executor);
}

void JNICALL destroyEngine(JNIEnv* env, jclass type, jlong engine) {
    releases.emplace_back("engine's blocks");
    Java_com_harlix_standin_StandInAudioEngine_destroy(env, type, engine);
}

// A failed check here takes the pending exception into its message, so that
// none is left pending for the next JNI call.

// Loads the library that holds the function for the classes of harlix.jar.
void loadLibraryOf(JNIEnv* env, void* function) {
    Dl_info library;
    ASSERT_NE(dladdr(function, &library), 0);
    jclass loader = env->FindClass("com/harlix/graphics/cairo/LibraryLoader");
    ASSERT_NE(loader, nullptr) << takePendingException(env);
    jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    ASSERT_NE(load, nullptr) << takePendingException(env);
    jstring name = env->NewStringUTF(library.dli_fname);
    ASSERT_NE(name, nullptr) << takePendingException(env);
    env->CallStaticVoidMethod(loader, load, name);
    ASSERT_EQ(takePendingException(env), "");
}

// The static native `name` of the class, taking a long, calls the function instead.
void recordNative(JNIEnv* env, const char* className, const char* name,
                  void (*function)(JNIEnv*, jclass, jlong)) {
    jclass type = env->FindClass(className);
    ASSERT_NE(type, nullptr) << takePendingException(env);
    const JNINativeMethod method{const_cast<char*>(name), const_cast<char*>("(J)V"),
                                 reinterpret_cast<void*>(function)};
    ASSERT_EQ(env->RegisterNatives(type, &method, 1), JNI_OK) << takePendingException(env);
}

// A java.nio.file.Path; null with the exception pending when it cannot be made.
jobject pathOf(JNIEnv* env, const std::string& path) {
    // Each of these returns null exactly when it leaves an exception pending.
    jclass file = env->FindClass("java/io/File");
    if (file == nullptr) {
        return nullptr;
    }
    jmethodID init = env->GetMethodID(file, "<init>", "(Ljava/lang/String;)V");
    if (init == nullptr) {
        return nullptr;
    }
    jstring name = env->NewStringUTF(path.c_str());
    if (name == nullptr) {
        return nullptr;
    }
    jobject object = env->NewObject(file, init, name);
    if (object == nullptr) {
        return nullptr;
    }
    jmethodID toPath = env->GetMethodID(file, "toPath", "()Ljava/nio/file/Path;");
    if (toPath == nullptr) {
        return nullptr;
    }
    return env->CallObjectMethod(object, toPath);
}

TEST(VisualiserFrames, DeleteTheExecutorBeforeFreeingTheEnginesBlocks) {
    JNIEnv* env = jniEnv();
    ASSERT_NO_FATAL_FAILURE(loadLibraryOf(
            env,
            reinterpret_cast<void*>(
                    &Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor)));
    ASSERT_NO_FATAL_FAILURE(
            loadLibraryOf(env, reinterpret_cast<void*>(&Java_com_harlix_standin_StandInAudioEngine_destroy)));
    ASSERT_NO_FATAL_FAILURE(recordNative(env,
                                         "com/harlix/graphics/render_commands/NativeRenderCommandExecutor",
                                         "deleteNativeRenderCommandExecutor", &deleteExecutor));
    ASSERT_NO_FATAL_FAILURE(
            recordNative(env, "com/harlix/standin/StandInAudioEngine", "destroy", &destroyEngine));

    const TemporaryDirectory directory;
    jobject oscilloscope = pathOf(env, directory.path() + "/oscilloscope.png");
    ASSERT_EQ(takePendingException(env), "");
    jobject sonogram = pathOf(env, directory.path() + "/sonogram.png");
    ASSERT_EQ(takePendingException(env), "");
    jclass frames = env->FindClass("com/harlix/graphics/cairo/CairoVisualiserFrames");
    ASSERT_NE(frames, nullptr) << takePendingException(env);
    jmethodID render =
            env->GetStaticMethodID(frames, "render", "(Ljava/nio/file/Path;Ljava/nio/file/Path;)Z");
    ASSERT_NE(render, nullptr) << takePendingException(env);
    const jboolean saved = env->CallStaticBooleanMethod(frames, render, oscilloscope, sonogram);
    ASSERT_EQ(takePendingException(env), "");
    EXPECT_TRUE(saved);
    EXPECT_EQ(releases, (std::vector<std::string>{"executor", "engine's blocks"}));
}

}  // namespace
