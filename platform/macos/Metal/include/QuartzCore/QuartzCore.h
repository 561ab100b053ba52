#pragma once

// The part of QuartzCore that the system calls: the layer properties a view
// sets, the Metal layer, its drawables and its display link. Our own stand-in,
// built with the Metal one; only the subset in use exists.

#include <QuartzCore/CALayer.h>
#include <QuartzCore/CAMetalDisplayLink.h>
#include <QuartzCore/CAMetalLayer.h>
