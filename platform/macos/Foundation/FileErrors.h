#pragma once

#include <Foundation/NSError.h>

namespace ns {

// The errors Foundation gives for a file that could not be read or written,
// from the system's error number, whose text they carry; borrowed.
NSError* fileReadError(int errorNumber);
NSError* fileWriteError(int errorNumber);

}  // namespace ns
