#include "JavaCallbacks.h"

namespace JavaCallbacks {

void describeAndClearJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

}  // namespace JavaCallbacks
