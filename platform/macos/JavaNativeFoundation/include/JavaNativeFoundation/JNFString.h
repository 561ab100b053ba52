#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include "JavaNativeFoundation/JNFException.h"

// Strings between Java and Foundation, unit for unit in UTF-16.

// A new local reference; null for nil. A failed allocation raises JNFException.
JNF_STANDIN_EXPORT jstring JNFNSToJavaString(JNIEnv* env, ns::NSString* string);
// Borrowed; nil for null.
JNF_STANDIN_EXPORT ns::NSString* JNFJavaToNSString(JNIEnv* env, jstring string);
