#pragma once

#include <jni.h>

#include "JavaNativeFoundation/JNFException.h"

// How JNFObtainEnv attaches a thread that the Java virtual machine does not
// know, and what JNFReleaseEnv then does; JNFObtainEnv also notes in it
// whether it attached the thread.
typedef unsigned int JNFThreadContext;

enum : JNFThreadContext {
    // JNFReleaseEnv detaches a thread that JNFObtainEnv attached.
    JNFThreadDetachImmediately = 1 << 1,
    // The thread is detached when it ends.
    JNFThreadDetachOnThreadDeath = 1 << 2,
    JNFThreadAttachAsDaemon = 1 << 4,
};

// The calling thread's environment, attaching the thread when it is not yet
// attached; NULL when there is no virtual machine or it refuses.
JNF_STANDIN_EXPORT JNIEnv* JNFObtainEnv(JNFThreadContext* context);
JNF_STANDIN_EXPORT void JNFReleaseEnv(JNIEnv* env, JNFThreadContext* context);
