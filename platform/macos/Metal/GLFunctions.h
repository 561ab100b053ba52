#pragma once

#include <GL/glcorearb.h>

namespace standin::metal {

// The GL entry points the stand-in calls, looked up through eglGetProcAddress
// so that nothing links a GL library of its own.
struct GLFunctions {
    PFNGLGENTEXTURESPROC genTextures;
    PFNGLDELETETEXTURESPROC deleteTextures;
    PFNGLBINDTEXTUREPROC bindTexture;
    PFNGLTEXSTORAGE2DPROC texStorage2D;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLPIXELSTOREIPROC pixelStorei;
    PFNGLREADPIXELSPROC readPixels;
    PFNGLFINISHPROC finish;
};

// The process's entry points; the first call looks them up. Valid in any
// context of the same driver.
const GLFunctions& glFunctions();

}  // namespace standin::metal
