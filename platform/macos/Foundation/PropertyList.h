#pragma once

#include <Foundation/NSDictionary.h>

#include <string>

namespace ns {

// The top-level dictionary of an XML property list with its string, boolean
// and integer values (others are skipped), borrowed; nil when the text is not
// such a list.
NSDictionary* readInfoDictionary(const std::string& xml);

}  // namespace ns
