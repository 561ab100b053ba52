#pragma once

#include <string>

namespace base::core {

// The calling thread's call stack, one frame per line ("function at file:line"),
// innermost first, up to maxFrames frames. Names come from the debug
// information, so functions hidden from the dynamic symbol table are named too.
std::string describeCallStack(int maxFrames);

}  // namespace base::core
