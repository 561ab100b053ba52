#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include "JavaNativeFoundation/JNFException.h"

// Strings between Java and Foundation, unit for unit in UTF-16.

// A new local reference; null for nil. A failed allocation raises JNFException.
JNF_STANDIN_EXPORT jstring JNFNSToJavaString(JNIEnv* env, ns::NSString* string);
// Borrowed; nil for null.
JNF_STANDIN_EXPORT ns::NSString* JNFJavaToNSString(JNIEnv* env, jstring string);
// The path for Java. The platform composes the decomposed characters that its
// file system keeps; a Linux file system keeps names as they were written, and
// a name composed differently would be another file, so the path crosses unit
// for unit.
JNF_STANDIN_EXPORT jstring JNFNormalizedJavaStringForPath(JNIEnv* env, ns::NSString* path);
