#include "EglContexts.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace standin::metal {

namespace {

void reportFailure(const char* what) {
    std::fprintf(stderr, "Metal stand-in: %s (EGL error 0x%x)\n", what, static_cast<unsigned>(eglGetError()));
}

EGLDisplay openSurfacelessDisplay() {
    auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        reportFailure("EGL has no eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        reportFailure("no surfaceless EGL display");
        return EGL_NO_DISPLAY;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        reportFailure("the surfaceless EGL display does not initialise");
        return EGL_NO_DISPLAY;
    }
    return display;
}

// An OpenGL context without a config, to be made current without a surface.
EGLContext makeContext(EGLDisplay display, EGLContext shareContext) {
    if (!eglBindAPI(EGL_OPENGL_API)) {
        reportFailure("EGL does not offer OpenGL");
        return EGL_NO_CONTEXT;
    }
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, shareContext, nullptr);
    if (context == EGL_NO_CONTEXT) {
        reportFailure("no OpenGL context on the surfaceless display");
    }
    return context;
}

// EGL hands out one display per platform, whoever asks: it is initialised for
// the first set of contexts and terminated with the last, so that a device
// going away never ends another's.
std::mutex displayLock;
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;
int displayUsers = 0;

EGLDisplay acquireDisplay() {
    std::lock_guard<std::mutex> hold(displayLock);
    if (displayUsers == 0) {
        sharedDisplay = openSurfacelessDisplay();
    }
    if (sharedDisplay != EGL_NO_DISPLAY) {
        ++displayUsers;
    }
    return sharedDisplay;
}

void releaseDisplay() {
    std::lock_guard<std::mutex> hold(displayLock);
    if (--displayUsers == 0) {
        eglTerminate(sharedDisplay);
        sharedDisplay = EGL_NO_DISPLAY;
    }
}

}  // namespace

std::unique_ptr<EglContexts> EglContexts::open() {
    EGLDisplay display = acquireDisplay();
    if (display == EGL_NO_DISPLAY) {
        return nullptr;
    }
    EGLContext ownContext = makeContext(display, EGL_NO_CONTEXT);
    if (ownContext == EGL_NO_CONTEXT) {
        releaseDisplay();
        return nullptr;
    }
    return std::unique_ptr<EglContexts>(new EglContexts(display, ownContext));
}

EglContexts::EglContexts(EGLDisplay display, EGLContext ownContext)
    : mDisplay(display), mOwnContext(ownContext) {}

// A context still current on some thread lives on until it is released there.
EglContexts::~EglContexts() {
    eglDestroyContext(mDisplay, mOwnContext);
    releaseDisplay();
}

EGLContext EglContexts::newSharedContext() const {
    return makeContext(mDisplay, mOwnContext);
}

OwnContextScope::OwnContextScope(const EglContexts& contexts)
    : mPreviousDisplay(eglGetCurrentDisplay()),
      mPreviousContext(eglGetCurrentContext()),
      mPreviousDraw(eglGetCurrentSurface(EGL_DRAW)),
      mPreviousRead(eglGetCurrentSurface(EGL_READ)),
      mDisplay(contexts.display()) {
    if (!eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, contexts.ownContext())) {
        reportFailure("the stand-in's own context cannot be made current");
        std::abort();
    }
}

OwnContextScope::~OwnContextScope() {
    if (mPreviousContext == EGL_NO_CONTEXT) {
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    } else {
        eglMakeCurrent(mPreviousDisplay, mPreviousDraw, mPreviousRead, mPreviousContext);
    }
}

}  // namespace standin::metal
