#pragma once

#include <jni.h>

#include "HXExport.h"

// The Java text input object of the focused text field (a global reference),
// or null. Read and replaced on the main thread only.
HX_EXPORT extern jobject cocoaTextInputSession;

namespace TextInputSession {

// Makes the object (or null) the session, through a new global reference, and
// deletes the reference to the previous one; on the main thread, handed there
// from any other.
void replaceSession(JNIEnv* env, jobject session);

}  // namespace TextInputSession
