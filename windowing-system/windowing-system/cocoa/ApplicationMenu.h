#pragma once

#include <AppKit/AppKit.h>

// The main menu: one item named after the application whose submenu hides
// the application or the others, shows all, and quits.
void installApplicationMenu(ns::NSApplication* application, ns::NSString* name);
