#pragma once

#include <optional>

#include "standin/MachControl.h"

namespace standin::mach {

// Counts a call of function and hands out the result a test injected for it,
// if any; the call then returns that result and does nothing else.
std::optional<kern_return_t> interceptCall(MachFunction function);

}  // namespace standin::mach
