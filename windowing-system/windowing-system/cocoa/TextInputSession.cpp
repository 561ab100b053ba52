#include "TextInputSession.h"

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <dispatch/dispatch.h>

#include "HXDisplay.h"

jobject cocoaTextInputSession = nullptr;

namespace TextInputSession {

namespace {

void install(jobject globalSession) {
    if (jobject previous = std::exchange(cocoaTextInputSession, globalSession)) {
        JNFDeleteGlobalRef(HXDisplay::javaEnv(), previous);
    }
}

}  // namespace

void replaceSession(JNIEnv* env, jobject session) {
    jobject globalSession = session == nullptr ? nullptr : JNFNewGlobalRef(env, session);
    if (ns::NSThread::isMainThread()) {
        install(globalSession);
    } else {
        // The main thread may be reading the session: only it replaces it.
        dispatch_async(dispatch_get_main_queue(), [globalSession] { install(globalSession); });
    }
}

}  // namespace TextInputSession
