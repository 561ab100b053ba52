#pragma once

#include <Carbon/UnicodeUtilities.h>
#include <MacTypes.h>

extern "C" {

// The type of the keyboard attached: it chooses among a layout's keyboard types.
CARBON_STANDIN_EXPORT UInt8 LMGetKbdType(void);
}
