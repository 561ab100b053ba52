#pragma once

#include <CoreServices/CoreServices.h>

#include <string>

// The test side of the CoreServices stand-in: a type database that lacks some
// of the well-known types, as an older or a trimmed system's may.

namespace standin::coreservices {

// The type with that identifier is unknown from now on: neither its
// identifier nor its tags are found.
CS_STANDIN_EXPORT void forgetUniformType(const std::string& identifier);
// Every type of the table is known again.
CS_STANDIN_EXPORT void knowEveryUniformType();

}  // namespace standin::coreservices
