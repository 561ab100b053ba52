#pragma once

#include <Foundation/Foundation.h>

// Drop actions between Java's numbering (1 every, 2 copy, 3 move, 4 link)
// and AppKit's drag operation bits.
namespace DragOperations {

inline constexpr NSUInteger NONE = 0;
inline constexpr NSUInteger COPY = 1;
inline constexpr NSUInteger LINK = 2;
inline constexpr NSUInteger MOVE = 16;
inline constexpr NSUInteger EVERY = ~NSUInteger{0};

// Anything but Java's four actions is none.
NSUInteger javaToNativeDragOperation(int action);
// A combination of operations, or an unknown one, is every action (1).
int nativeToJavaDragOperation(NSUInteger operation);

}  // namespace DragOperations
