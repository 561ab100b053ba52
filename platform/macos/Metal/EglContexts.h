#pragma once

#include <EGL/egl.h>

#include <memory>

namespace standin::metal {

// Two OpenGL contexts of one share group on the EGL display of Mesa's
// surfaceless platform: the public one, lent to the device's users, and the
// stand-in's own, for its work on any thread.
class EglContexts {
public:
    // Null, with the reason on standard error, when EGL offers no such display
    // or contexts.
    static std::unique_ptr<EglContexts> open();
    ~EglContexts();
    EglContexts(const EglContexts&) = delete;
    EglContexts& operator=(const EglContexts&) = delete;

    EGLDisplay display() const { return mDisplay; }
    EGLContext publicContext() const { return mPublicContext; }
    EGLContext ownContext() const { return mOwnContext; }

private:
    EglContexts(EGLDisplay display, EGLContext publicContext, EGLContext ownContext);

    EGLDisplay mDisplay;
    EGLContext mPublicContext;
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
