#pragma once

#include <type_traits>
#include <vector>

#include "CFObject.h"

namespace standin::cf {

// The comparison of every string's head: the same units.
bool equalStrings(const CFObjectHead* first, const CFObjectHead* second);

}  // namespace standin::cf

struct CFStandInString {
    standin::cf::CFObjectHead head{standin::cf::STRING_TYPE, &standin::cf::equalStrings};
    std::vector<UniChar> units;
};

// A CFTypeRef of a string leads to its head only while the two share an address.
static_assert(std::is_standard_layout_v<CFStandInString>);
