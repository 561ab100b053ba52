#pragma once

#include <JavaNativeFoundation/JavaNativeFoundation.h>

// The test side of the JavaNativeFoundation stand-in.

namespace standin::jnf {

// Global references that JNFNewGlobalRef made and JNFDeleteGlobalRef has not
// deleted yet, on any thread.
JNF_STANDIN_EXPORT long globalRefsHeld();

}  // namespace standin::jnf
