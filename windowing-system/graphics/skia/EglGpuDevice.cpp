/*
 * Opens an EGL display on Mesa's surfaceless platform and makes a desktop OpenGL context current
 * on the constructing thread, with no window or surface to draw to. A step that fails ends the
 * constructor early without throwing, and the destructor undoes as much as was reached. Skia gets
 * its GL functions through an interface that looks them up by name in EGL.
 */
#include "windowing-system/graphics/skia/EglGpuDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <skia/gpu/ganesh/gl/GrGLAssembleInterface.h>

namespace harlix::graphics {

namespace {

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

EglGpuDevice::EglGpuDevice() {
    EGLDisplay eglDisplay = surfacelessDisplay();
    if (eglDisplay == EGL_NO_DISPLAY || eglInitialize(eglDisplay, nullptr, nullptr) != EGL_TRUE) {
        return;
    }
    // Kept as soon as it is initialized, so that the destructor terminates it even if a later step
    // fails and no context is stored.
    display = eglDisplay;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE ||
        eglChooseConfig(eglDisplay, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
        configCount < 1) {
        return;
    }
    EGLContext eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, nullptr);
    if (eglContext == EGL_NO_CONTEXT) {
        return;
    }
    if (eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext) != EGL_TRUE) {
        eglDestroyContext(eglDisplay, eglContext);
        return;
    }
    context = eglContext;
}

EglGpuDevice::~EglGpuDevice() {
    if (context != nullptr) {
        // Released first, because EGL puts off destroying a context for as long as it is current
        // on a thread.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (display != nullptr) {
        eglTerminate(display);
    }
}

sk_sp<const GrGLInterface> EglGpuDevice::makeInterface() const {
    if (!isValid()) {
        return nullptr;
    }
    return GrGLMakeAssembledInterface(nullptr, [](void*, const char name[]) {
        return reinterpret_cast<GrGLFuncPtr>(eglGetProcAddress(name));
    });
}

}  // namespace harlix::graphics
