#pragma once

#include <Foundation/NSError.h>

namespace ns {

// The error Foundation gives for a file that could not be written, from the
// system's error number, whose text it carries; borrowed.
NSError* fileWriteError(int errorNumber);

}  // namespace ns
