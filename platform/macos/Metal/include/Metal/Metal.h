#pragma once

// The part of Metal that the system calls: the default device, command queues,
// command buffers that present drawables, textures, and GPU captures. Our own stand-in over
// EGL and OpenGL; only the subset in use exists.

#include <Metal/MTLCaptureManager.h>
#include <Metal/MTLCommandBuffer.h>
#include <Metal/MTLCommandQueue.h>
#include <Metal/MTLDevice.h>
#include <Metal/MTLDrawable.h>
#include <Metal/MTLPixelFormat.h>
#include <Metal/MTLTexture.h>
