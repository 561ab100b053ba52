#include "GLFunctions.h"

#include <EGL/egl.h>

#include <cstdio>
#include <cstdlib>

namespace standin::metal {

namespace {

template <typename Function>
void lookUp(Function& function, const char* name) {
    function = reinterpret_cast<Function>(eglGetProcAddress(name));
    if (function == nullptr) {
        std::fprintf(stderr, "Metal stand-in: the GL driver has no %s\n", name);
        std::abort();
    }
}

GLFunctions lookUpAll() {
    GLFunctions gl{};
    lookUp(gl.genTextures, "glGenTextures");
    lookUp(gl.deleteTextures, "glDeleteTextures");
    lookUp(gl.bindTexture, "glBindTexture");
    lookUp(gl.texStorage2D, "glTexStorage2D");
    lookUp(gl.genFramebuffers, "glGenFramebuffers");
    lookUp(gl.deleteFramebuffers, "glDeleteFramebuffers");
    lookUp(gl.bindFramebuffer, "glBindFramebuffer");
    lookUp(gl.framebufferTexture2D, "glFramebufferTexture2D");
    lookUp(gl.checkFramebufferStatus, "glCheckFramebufferStatus");
    lookUp(gl.pixelStorei, "glPixelStorei");
    lookUp(gl.readPixels, "glReadPixels");
    lookUp(gl.finish, "glFinish");
    return gl;
}

}  // namespace

const GLFunctions& glFunctions() {
    static const GLFunctions gl = lookUpAll();
    return gl;
}

}  // namespace standin::metal
