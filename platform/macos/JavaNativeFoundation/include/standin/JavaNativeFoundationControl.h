#pragma once

#include <JavaNativeFoundation/JavaNativeFoundation.h>

// The test side of the JavaNativeFoundation stand-in.

namespace standin::jnf {

// Global references that JNFNewGlobalRef made and JNFDeleteGlobalRef has not
// deleted yet, on any thread.
JNF_STANDIN_EXPORT long globalRefsHeld();

// The next JNFNSToJavaString, on any thread, fails as when Java cannot make
// the string: an OutOfMemoryError is pending and JNFException is raised.
JNF_STANDIN_EXPORT void failNextJavaString();

}  // namespace standin::jnf
