#pragma once

#include <AppKit/AppKit.h>

#include <cstdint>

// Screens in one global space of physical pixels. AppKit places screens in
// points, and screens of different densities share that space unevenly; Java
// lays its windows out in pixels. Each screen gets a rectangle in pixels,
// stored with its origin at the bottom-left corner of the primary screen and
// y growing upwards, as AppKit's points; Java sees that space flipped inside
// the primary screen's pixel rectangle (origin at its top-left corner, y
// growing downwards). Main thread only.
namespace HXScreen {

using ns::NSScreen;

// The first screen of the list; nil without screens.
NSScreen* primaryScreen();

// Forgets every pixel rectangle and computes one for each screen, in list order.
void updateScreenPixelBounds();
// Computes and stores the screen's pixel rectangle: each edge sits where the
// screens beyond it end, counted in their own pixels.
void updatePixelBoundsOfScreen(NSScreen* screen);

// The rectangle or point flipped inside `inRect` (y counted from its top edge
// downwards), in single precision as AppKit's coordinates were.
NSRect flippedRect(NSRect rect, NSRect inRect);
NSPoint flippedCoordinate(NSPoint point, NSRect inRect);
float flippedYCoordinate(float y, NSRect inRect);

// The screen whose frame (points) or pixel rectangle shares the largest area
// with the rectangle, the earlier one on a tie; nil when none shares any.
NSScreen* screenForFrameRect(NSRect rect);
NSScreen* screenForPixelRect(NSRect rect);

// Between points and stored pixels through the screen that holds the
// rectangle; unchanged when no screen does.
NSRect convertRectToGlobalPixels(NSRect rect);
NSRect convertRectFromGlobalPixels(NSRect rect);

// "NSScreenNumber" of the screen's device description.
std::uint32_t displayId(NSScreen* screen);
// The stored pixel rectangle; a screen that has none yet is given an all-zero one.
NSRect pixelBounds(NSScreen* screen);

// The class forms inside the screen's frame.
NSRect flippedRect(NSScreen* screen, NSRect rect);
NSPoint flippedCoordinate(NSScreen* screen, NSPoint point);
float flippedYCoordinate(NSScreen* screen, float y);

double relativeScreenCoordsToPixels(NSScreen* screen, double value);
double pixelsToRelativeScreenCoords(NSScreen* screen, double value);
NSRect convertRectToGlobalPixels(NSScreen* screen, NSRect rect);
NSRect convertRectFromGlobalPixels(NSScreen* screen, NSRect rect);

// The height of the application's menu bar on the primary screen; 0 on the
// others and without a main menu.
CGFloat menubarHeight(NSScreen* screen);

}  // namespace HXScreen
