#pragma once

// Marks what libharlix-gui-graphics-extensions exports on purpose beyond its
// JNI functions: what the launcher calls and the globals the windowing system
// shares under plain names. Everything else stays inside the library.
#define HX_EXPORT __attribute__((visibility("default")))
