// The natives of com.harlix.standin.StandInMainLoop.

#include <jni.h>

#include "com_harlix_standin_StandInMainLoop.h"
#include "standin/FoundationControl.h"

JNIEXPORT jint JNICALL Java_com_harlix_standin_StandInMainLoop_runUntilIdle(JNIEnv*, jclass) {
    return static_cast<jint>(standin::foundation::runMainLoopUntilIdle());
}
