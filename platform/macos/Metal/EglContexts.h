#pragma once

#include <EGL/egl.h>

#include <memory>

namespace standin::metal {

// The EGL display of Mesa's surfaceless platform and one share group of
// OpenGL contexts on it: the stand-in's own context, for its work on any
// thread, and the contexts it hands out, which share its textures.
class EglContexts {
public:
    // Null, with the reason on standard error, when EGL offers no such display
    // or context.
    static std::unique_ptr<EglContexts> open();
    ~EglContexts();
    EglContexts(const EglContexts&) = delete;
    EglContexts& operator=(const EglContexts&) = delete;

    EGLDisplay display() const { return mDisplay; }
    EGLContext ownContext() const { return mOwnContext; }
    // A new context of the share group, owned by the caller, who destroys it
    // with eglDestroyContext before the display goes; EGL_NO_CONTEXT, with
    // the reason on standard error, when EGL refuses.
    EGLContext newSharedContext() const;

private:
    EglContexts(EGLDisplay display, EGLContext ownContext);

    EGLDisplay mDisplay;
    EGLContext mOwnContext;
};

// While it lives, the contexts' own context is current on the calling thread;
// then the thread's previous context is current again. One at a time per
// contexts object: the owner serialises them.
class OwnContextScope {
public:
    explicit OwnContextScope(const EglContexts& contexts);
    ~OwnContextScope();
    OwnContextScope(const OwnContextScope&) = delete;
    OwnContextScope& operator=(const OwnContextScope&) = delete;

private:
    EGLDisplay mPreviousDisplay;
    EGLContext mPreviousContext;
    EGLSurface mPreviousDraw;
    EGLSurface mPreviousRead;
    EGLDisplay mDisplay;
};

}  // namespace standin::metal
