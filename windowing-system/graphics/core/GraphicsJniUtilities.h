#pragma once

#include <jni.h>

// The Java classes and members that the graphics backends' JNI functions use,
// looked up once per process and kept (classes as global references).

namespace harlix::graphics {

extern jclass class_com_harlix_base_geom_DoubleRectangle;
extern jmethodID constructor_com_harlix_base_geom_DoubleRectangle;
extern jclass class_com_harlix_base_geom_FloatRectangle;
extern jmethodID constructor_com_harlix_base_geom_FloatRectangle;
extern jclass class_com_harlix_graphics_FontExtents;
extern jmethodID constructor_com_harlix_graphics_FontExtents;
extern jclass class_com_harlix_graphics_TextExtents;
extern jmethodID constructor_com_harlix_graphics_TextExtents;
extern jclass class_com_harlix_base_geom_DoublePoint;
extern jfieldID field_class_com_harlix_base_geom_DoublePoint_mX;
extern jfieldID field_class_com_harlix_base_geom_DoublePoint_mY;
extern jclass class_java_io_InputStream;
extern jmethodID method_java_io_InputStream_read;

// Resolves the lookups above, once per process, from any thread. Something
// missing is logged at fatal severity and ends the process with status 1.
void initGraphicsJniUtilities(JNIEnv* env);

// Lookups that end the process with status 1 when they fail.
jclass FindClass(JNIEnv* env, const char* name);  // a new global reference
jmethodID GetConstructorID(JNIEnv* env, jclass javaClass, const char* signature);
jfieldID GetFieldID(JNIEnv* env, jclass javaClass, const char* name);  // a double field

// A new TextExtents with the six values in order; null, with the Java exception
// described and still pending, when it cannot be made.
jobject createJavaTextExtents(JNIEnv* env, double xBearing, double yBearing, double width, double height,
                              double xAdvance, double yAdvance);

}  // namespace harlix::graphics
