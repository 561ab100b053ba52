#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

// Lists of Foundation objects as Java string arrays.
namespace JavaStrings {

// A new Java string array of the list's length: a URL becomes its path as
// Java normalises paths, a string itself, anything else its description; an
// element that converts to nothing stays null. A failed allocation raises
// JNFException with the Java exception pending.
jobjectArray nativeToJavaStringArray(ns::NSArray* array, JNIEnv* env);

}  // namespace JavaStrings
