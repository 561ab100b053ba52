#include "HXScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace HXScreen {

namespace {

// The stored pixel rectangle of each display; rebuilt by updateScreenPixelBounds.
std::map<std::uint32_t, NSRect> SCREEN_BOUNDS_TO_PIXELS_MAP;

NSScreen* screenAt(ns::NSArray* screens, NSUInteger index) {
    return static_cast<NSScreen*>(screens->objectAtIndex(index));
}

// A screen's extent along one axis, in points, and its scale.
struct Span {
    double position;
    double length;
    double scale;
};

// Where a screen starts in pixels along one axis, from its position and length
// in points, its scale and the other screens' spans. A screen at the origin
// starts at 0. One beyond it starts after the other screens that lie between
// the origin and it, each counted in its own pixels (in part where it reaches
// past the screen's start). One before it starts as far back as its own
// pixels up to the origin and the other screens between reach.
double pixelPosition(double position, double length, double scale, const std::vector<Span>& others) {
    double pixels = 0;
    if (position > 0) {
        for (const Span& other : others) {
            if (other.position < 0) {
                continue;
            }
            if (position >= other.position + other.length) {
                pixels += other.length * other.scale;
            } else if (position > other.position) {
                pixels += (position - other.position) * other.scale;
            }
        }
        return pixels;
    }
    if (position < 0) {
        pixels = std::min(std::abs(position), length) * scale;
        for (const Span& other : others) {
            if (other.position >= 0) {
                continue;
            }
            if (other.position >= position + length) {
                pixels += other.length * other.scale;
            } else if (other.position > position) {
                pixels += (other.position - position) * other.scale;
            }
        }
        return -pixels;
    }
    return 0;
}

// The screen whose rectangle shares the largest area with `rect`, the earlier
// on a tie; nil when none shares any.
template <typename RectOf>
NSScreen* screenWithLargestIntersection(NSRect rect, RectOf rectOf) {
    ns::NSArray* screens = NSScreen::screens();
    NSScreen* best = nullptr;
    double bestArea = 0;
    for (NSUInteger i = 0; i < screens->count(); ++i) {
        NSScreen* screen = screenAt(screens, i);
        const NSRect common = CGRectIntersection(rectOf(screen), rect);
        const double area = common.size.width * common.size.height;
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

// The rectangle moved from one space to another: its offset from `from` and
// its size scaled, the offset then taken from `to`.
template <typename Scale>
NSRect mapped(NSRect rect, NSPoint from, NSPoint to, Scale scale) {
    return NSMakeRect(to.x + scale(rect.origin.x - from.x), to.y + scale(rect.origin.y - from.y),
                      scale(rect.size.width), scale(rect.size.height));
}

}  // namespace

NSScreen* primaryScreen() {
    return static_cast<NSScreen*>(NSScreen::screens()->firstObject());
}

void updateScreenPixelBounds() {
    SCREEN_BOUNDS_TO_PIXELS_MAP.clear();
    ns::NSArray* screens = NSScreen::screens();
    for (NSUInteger i = 0; i < screens->count(); ++i) {
        updatePixelBoundsOfScreen(screenAt(screens, i));
    }
}

void updatePixelBoundsOfScreen(NSScreen* screen) {
    std::vector<Span> horizontal;
    std::vector<Span> vertical;
    ns::NSArray* screens = NSScreen::screens();
    for (NSUInteger i = 0; i < screens->count(); ++i) {
        NSScreen* other = screenAt(screens, i);
        if (displayId(other) == displayId(screen)) {
            continue;
        }
        const NSRect frame = other->frame();
        const double scale = other->backingScaleFactor();
        horizontal.push_back(Span{frame.origin.x, frame.size.width, scale});
        vertical.push_back(Span{frame.origin.y, frame.size.height, scale});
    }
    const NSRect frame = screen->frame();
    const double scale = screen->backingScaleFactor();
    SCREEN_BOUNDS_TO_PIXELS_MAP[displayId(screen)] =
            NSMakeRect(pixelPosition(frame.origin.x, frame.size.width, scale, horizontal),
                       pixelPosition(frame.origin.y, frame.size.height, scale, vertical),
                       frame.size.width * scale, frame.size.height * scale);
}

NSRect flippedRect(NSRect rect, NSRect inRect) {
    return NSMakeRect(rect.origin.x,
                      flippedYCoordinate(static_cast<float>(rect.origin.y + rect.size.height), inRect),
                      rect.size.width, rect.size.height);
}

NSPoint flippedCoordinate(NSPoint point, NSRect inRect) {
    return NSMakePoint(point.x, flippedYCoordinate(static_cast<float>(point.y), inRect));
}

float flippedYCoordinate(float y, NSRect inRect) {
    return static_cast<float>(inRect.origin.y + inRect.size.height - y);
}

NSScreen* screenForFrameRect(NSRect rect) {
    return screenWithLargestIntersection(rect, [](NSScreen* screen) { return screen->frame(); });
}

NSScreen* screenForPixelRect(NSRect rect) {
    return screenWithLargestIntersection(rect, [](NSScreen* screen) { return pixelBounds(screen); });
}

NSRect convertRectToGlobalPixels(NSRect rect) {
    NSScreen* screen = screenForFrameRect(rect);
    return screen == nullptr ? rect : convertRectToGlobalPixels(screen, rect);
}

NSRect convertRectFromGlobalPixels(NSRect rect) {
    NSScreen* screen = screenForPixelRect(rect);
    return screen == nullptr ? rect : convertRectFromGlobalPixels(screen, rect);
}

std::uint32_t displayId(NSScreen* screen) {
    auto* number =
            static_cast<ns::NSNumber*>(screen->deviceDescription()->objectForKey(NSSTR("NSScreenNumber")));
    return number->unsignedIntValue();
}

NSRect pixelBounds(NSScreen* screen) {
    return SCREEN_BOUNDS_TO_PIXELS_MAP[displayId(screen)];
}

NSRect flippedRect(NSScreen* screen, NSRect rect) {
    return flippedRect(rect, screen->frame());
}

NSPoint flippedCoordinate(NSScreen* screen, NSPoint point) {
    return flippedCoordinate(point, screen->frame());
}

float flippedYCoordinate(NSScreen* screen, float y) {
    return flippedYCoordinate(y, screen->frame());
}

double relativeScreenCoordsToPixels(NSScreen* screen, double value) {
    return value * screen->backingScaleFactor();
}

double pixelsToRelativeScreenCoords(NSScreen* screen, double value) {
    return value / screen->backingScaleFactor();
}

NSRect convertRectToGlobalPixels(NSScreen* screen, NSRect rect) {
    return mapped(rect, screen->frame().origin, pixelBounds(screen).origin,
                  [screen](double value) { return relativeScreenCoordsToPixels(screen, value); });
}

NSRect convertRectFromGlobalPixels(NSScreen* screen, NSRect rect) {
    return mapped(rect, pixelBounds(screen).origin, screen->frame().origin,
                  [screen](double value) { return pixelsToRelativeScreenCoords(screen, value); });
}

CGFloat menubarHeight(NSScreen* screen) {
    NSScreen* primary = primaryScreen();
    if (primary == nullptr || displayId(screen) != displayId(primary) || NSApp == nullptr ||
        NSApp->mainMenu() == nullptr) {
        return 0;
    }
    return NSApp->mainMenu()->menuBarHeight();
}

}  // namespace HXScreen
