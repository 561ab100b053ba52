#pragma once

#include <Foundation/NSDictionary.h>
#include <Foundation/NSError.h>

#include <string>

namespace ns {

// The dictionary at the top of an XML property list, with every value in it
// (strings, integers, reals, booleans, dates, data, arrays and dictionaries),
// borrowed; nil when the text is no such list, cut short ones included.
NSDictionary* dictionaryFromPropertyList(const std::string& xml);

// The same read from the file. nil when the file cannot be read or holds no
// such list; error, when given, then tells which.
NSDictionary* dictionaryFromPropertyListFile(const std::string& path, NSError** error);

}  // namespace ns
