#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

#include <cstdlib>
#include <mutex>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace harlix::graphics {

jclass class_com_harlix_base_geom_DoubleRectangle = nullptr;
jmethodID constructor_com_harlix_base_geom_DoubleRectangle = nullptr;
jclass class_com_harlix_base_geom_FloatRectangle = nullptr;
jmethodID constructor_com_harlix_base_geom_FloatRectangle = nullptr;
jclass class_com_harlix_graphics_FontExtents = nullptr;
jmethodID constructor_com_harlix_graphics_FontExtents = nullptr;
jclass class_com_harlix_graphics_TextExtents = nullptr;
jmethodID constructor_com_harlix_graphics_TextExtents = nullptr;
jclass class_com_harlix_base_geom_DoublePoint = nullptr;
jfieldID field_class_com_harlix_base_geom_DoublePoint_mX = nullptr;
jfieldID field_class_com_harlix_base_geom_DoublePoint_mY = nullptr;
jclass class_java_io_InputStream = nullptr;
jmethodID method_java_io_InputStream_read = nullptr;

namespace {

[[noreturn]] void missing(JNIEnv* env, const base::core::String& message) {
    base::core::logFatal(message);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
    }
    std::exit(1);
}

void resolve(JNIEnv* env) {
    base::core::logInfo("resolving Harlix Graphics JNI");
    class_com_harlix_base_geom_DoubleRectangle = FindClass(env, "com/harlix/base/geom/DoubleRectangle");
    constructor_com_harlix_base_geom_DoubleRectangle =
            GetConstructorID(env, class_com_harlix_base_geom_DoubleRectangle, "(DDDD)V");
    class_com_harlix_base_geom_FloatRectangle = FindClass(env, "com/harlix/base/geom/FloatRectangle");
    constructor_com_harlix_base_geom_FloatRectangle =
            GetConstructorID(env, class_com_harlix_base_geom_FloatRectangle, "(FFFF)V");
    class_com_harlix_graphics_FontExtents = FindClass(env, "com/harlix/graphics/FontExtents");
    constructor_com_harlix_graphics_FontExtents =
            GetConstructorID(env, class_com_harlix_graphics_FontExtents, "(DDDDD)V");
    class_com_harlix_graphics_TextExtents = FindClass(env, "com/harlix/graphics/TextExtents");
    constructor_com_harlix_graphics_TextExtents =
            GetConstructorID(env, class_com_harlix_graphics_TextExtents, "(DDDDDD)V");
    class_com_harlix_base_geom_DoublePoint = FindClass(env, "com/harlix/base/geom/DoublePoint");
    field_class_com_harlix_base_geom_DoublePoint_mX =
            GetFieldID(env, class_com_harlix_base_geom_DoublePoint, "mX");
    field_class_com_harlix_base_geom_DoublePoint_mY =
            GetFieldID(env, class_com_harlix_base_geom_DoublePoint, "mY");
    class_java_io_InputStream = FindClass(env, "java/io/InputStream");
    method_java_io_InputStream_read = env->GetMethodID(class_java_io_InputStream, "read", "([B)I");
    if (method_java_io_InputStream_read == nullptr) {
        missing(env,
                base::core::StringBuilder("Could not find method ") + "read" + " with signature " + "([B)I");
    }
    base::core::logInfo("successfuly resolved Harlix Graphics JNI");
}

}  // namespace

void initGraphicsJniUtilities(JNIEnv* env) {
    static std::once_flag resolved;
    std::call_once(resolved, resolve, env);
}

jclass FindClass(JNIEnv* env, const char* name) {
    jclass found = env->FindClass(name);
    if (found == nullptr) {
        missing(env, base::core::StringBuilder("could not find JNI Java class ") + name);
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return global;
}

jmethodID GetConstructorID(JNIEnv* env, jclass javaClass, const char* signature) {
    jmethodID constructor = env->GetMethodID(javaClass, "<init>", signature);
    if (constructor == nullptr) {
        missing(env, base::core::StringBuilder("Could not find constructor with signature ") + signature);
    }
    return constructor;
}

jfieldID GetFieldID(JNIEnv* env, jclass javaClass, const char* name) {
    jfieldID field = env->GetFieldID(javaClass, name, "D");
    if (field == nullptr) {
        missing(env, base::core::StringBuilder("Could not find field ") + name + " with signature " + "D");
    }
    return field;
}

jobject createJavaTextExtents(JNIEnv* env, double xBearing, double yBearing, double width, double height,
                              double xAdvance, double yAdvance) {
    jobject extents =
            env->NewObject(class_com_harlix_graphics_TextExtents, constructor_com_harlix_graphics_TextExtents,
                           xBearing, yBearing, width, height, xAdvance, yAdvance);
    if (jthrowable thrown = env->ExceptionOccurred()) {
        // Describing clears the exception; the caller's Java code still has to see it.
        env->ExceptionDescribe();
        env->Throw(thrown);
        env->DeleteLocalRef(thrown);
    }
    return extents;
}

}  // namespace harlix::graphics
