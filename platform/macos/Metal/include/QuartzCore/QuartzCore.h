#pragma once

// The part of QuartzCore that the system calls: the Metal layer and its
// drawables. Our own stand-in, built with the Metal one; only the subset in
// use exists.

#include <QuartzCore/CAMetalLayer.h>
