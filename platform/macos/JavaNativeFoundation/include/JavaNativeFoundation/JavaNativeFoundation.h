#pragma once

// JavaNativeFoundation, the JNI bridge of the windowing system, over the real
// Java virtual machine. Our own stand-in; only the subset in use exists.

#include "JavaNativeFoundation/JNFException.h"
#include "JavaNativeFoundation/JNFJNI.h"
#include "JavaNativeFoundation/JNFJObjectWrapper.h"
#include "JavaNativeFoundation/JNFString.h"
#include "JavaNativeFoundation/JNFThread.h"
