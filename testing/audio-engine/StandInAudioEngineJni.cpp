// The natives of com.harlix.standin.StandInAudioEngine: the audio engine's
// stand-in for programs that show visualisers, publishing into blocks that
// Java hands to the readouts by address and size.

#include <jni.h>

#include <stdexcept>

#include "audio-engine/StandInAudioEngine.h"
#include "com_harlix_standin_StandInAudioEngine.h"
#include "windowing-system/graphics/core/JavaExceptions.h"

namespace {

using harlix::testing::EngineBlock;
using harlix::testing::StandInAudioEngine;

StandInAudioEngine* engineAt(jlong address) {
    return reinterpret_cast<StandInAudioEngine*>(address);
}

// The blocks in the order of StandInAudioEngine.Block.
EngineBlock* blockOf(jlong engine, jint block) {
    switch (block) {
        case 0:
            return &engineAt(engine)->levels();
        case 1:
            return &engineAt(engine)->spectrum();
        case 2:
            return &engineAt(engine)->oscilloscope();
        default:
            return nullptr;
    }
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_standin_StandInAudioEngine_create(
        JNIEnv* env, jclass, jdouble sampleRate, jint channels, jint log2SpectrumSize,
        jint oscilloscopeFrames, jint samplesPerOscilloscopeFrame, jboolean rolling) {
    harlix::testing::StandInAudioEngineSettings settings;
    settings.sampleRate = sampleRate;
    settings.channels = channels;
    settings.log2SpectrumSize = log2SpectrumSize;
    settings.oscilloscopeFrames = oscilloscopeFrames;
    settings.samplesPerOscilloscopeFrame = samplesPerOscilloscopeFrame;
    settings.rollingOscilloscope = rolling == JNI_TRUE;
    try {
        return reinterpret_cast<jlong>(new StandInAudioEngine(settings));
    } catch (const std::invalid_argument& refused) {
        harlix::graphics::throwJavaException(env, "java/lang/IllegalArgumentException", refused.what());
    } catch (const std::exception&) {
        // bad_alloc, or length_error for a size no vector can hold.
        harlix::graphics::throwJavaException(env, "java/lang/OutOfMemoryError",
                                             "No memory for the audio engine's stand-in");
    }
    return 0;
}

JNIEXPORT void JNICALL Java_com_harlix_standin_StandInAudioEngine_destroy(JNIEnv*, jclass, jlong engine) {
    delete engineAt(engine);
}

JNIEXPORT void JNICALL Java_com_harlix_standin_StandInAudioEngine_process(JNIEnv* env, jclass, jlong engine,
                                                                          jfloatArray interleaved) {
    const jsize length = env->GetArrayLength(interleaved);
    jfloat* samples = env->GetFloatArrayElements(interleaved, nullptr);
    if (samples == nullptr) {
        return;
    }
    engineAt(engine)->process(std::span<const float>(samples, static_cast<size_t>(length)));
    env->ReleaseFloatArrayElements(interleaved, samples, JNI_ABORT);
}

JNIEXPORT jlong JNICALL Java_com_harlix_standin_StandInAudioEngine_blockAddress(JNIEnv*, jclass, jlong engine,
                                                                                jint block) {
    EngineBlock* found = blockOf(engine, block);
    return found != nullptr ? found->address() : 0;
}

JNIEXPORT jint JNICALL Java_com_harlix_standin_StandInAudioEngine_blockSize(JNIEnv*, jclass, jlong engine,
                                                                            jint block) {
    EngineBlock* found = blockOf(engine, block);
    return found != nullptr ? found->size() : 0;
}
