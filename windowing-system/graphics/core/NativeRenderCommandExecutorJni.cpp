// The natives of com.harlix.graphics.render_commands.NativeRenderCommandExecutor.

#include <cstdint>
#include <string>
#include <vector>

#include "com_harlix_graphics_render_commands_NativeRenderCommandExecutor.h"
#include "windowing-system/graphics/core/AutoreleasePool.h"
#include "windowing-system/graphics/core/JavaBackedResources.h"
#include "windowing-system/graphics/core/JniBoundary.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

using harlix::graphics::NativeRenderCommandExecutor;
using harlix::graphics::NativeRenderCommandResource;
using harlix::graphics::runLoggingErrors;

namespace {

NativeRenderCommandExecutor* executorAt(jlong address) {
    return reinterpret_cast<NativeRenderCommandExecutor*>(address);
}

}  // namespace

JNIEXPORT void JNICALL Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResource(
        JNIEnv*, jclass, jlong executor, jint id, jlong resource) {
    runLoggingErrors("Error registering resource: ", [&] {
        executorAt(executor)->registerResource(id, reinterpret_cast<NativeRenderCommandResource*>(resource));
    });
}

JNIEXPORT void JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerResourceSupplier(
        JNIEnv* env, jclass, jlong executor, jint id, jobject supplier) {
    runLoggingErrors("Error registering resource supplier: ", [&] {
        executorAt(executor)->registerResource(id, new NativeRenderCommandResourceSupplier(env, supplier));
    });
}

JNIEXPORT void JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_registerAsyncListener(
        JNIEnv* env, jclass, jlong executor, jint id, jobject listener) {
    runLoggingErrors("Error registering async listener: ", [&] {
        executorAt(executor)->registerResource(id, new NativeRenderCommandJNIAsyncListener(env, listener));
    });
}

JNIEXPORT void JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandExecutor(
        JNIEnv*, jclass, jlong executor) {
    delete executorAt(executor);
}

JNIEXPORT void JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_executeRenderCommands(
        JNIEnv* env, jclass, jlong executor, jlong address, jlong length, jint numCommands) {
    runLoggingErrors("Error executing render commands: ", [&] {
        // As an unsigned length it would let reads run far past Java's buffer.
        if (length < 0) {
            throw base::core::IOException(
                    base::core::StringBuilder("Invalid length of a render-command stream: ")
                            .append(std::to_string(length)));
        }
        // Widened with its sign: -1 runs every command up to the end of the buffer.
        executorAt(executor)->executeCommands(env, reinterpret_cast<const unsigned char*>(address),
                                              static_cast<uint64_t>(length),
                                              static_cast<uint64_t>(int64_t{numCommands}));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_endFrame(
        JNIEnv*, jclass, jlong executor) {
    runLoggingErrors("Error ending frame: ", [&] {
        AutoreleasePool pool;
        const auto& surfaces = executorAt(executor)->getWindowSurfaces();
        for (size_t i = 0; i < surfaces.size(); ++i) {
            surfaces[i]->endFrame();
        }
    });
}

JNIEXPORT jlongArray JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_blockUntilNextFrame(JNIEnv* env, jclass,
                                                                                          jlong executor) {
    jlongArray result = nullptr;
    runLoggingErrors("Error waiting for the next frame: ", [&] {
        std::vector<uint64_t> frames;
        executorAt(executor)->blockUntilNextFrame(frames);
        result = env->NewLongArray(static_cast<jsize>(frames.size()));
        if (result != nullptr) {
            env->SetLongArrayRegion(result, 0, static_cast<jsize>(frames.size()),
                                    reinterpret_cast<const jlong*>(frames.data()));
        }
    });
    return result;
}

JNIEXPORT void JNICALL
Java_com_harlix_graphics_render_1commands_NativeRenderCommandExecutor_deleteNativeRenderCommandResource(
        JNIEnv*, jclass, jlong resource) {
    delete reinterpret_cast<NativeRenderCommandResource*>(resource);
}
