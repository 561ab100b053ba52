#pragma once

#include <cstdint>

#include "base/core/String.h"

// The I/O Registry entry ID that a device identifier from Java names: the
// text after its first ':' read as an unsigned decimal number; 0 when there
// is no such text or it is not such a number.
std::uint64_t registryEntryIdOf(const base::core::String& deviceIdentifier);
