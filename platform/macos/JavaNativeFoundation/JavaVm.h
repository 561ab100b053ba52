#pragma once

#include <jni.h>

namespace jnf {

// The process's Java virtual machine: the one an environment handed to a
// JavaNativeFoundation call belongs to, or else the one the virtual machine's
// library reports; null when there is none.
JavaVM* javaVm();
void rememberJavaVm(JNIEnv* env);

}  // namespace jnf
