#pragma once

#include <type_traits>
#include <vector>

#include "CFObject.h"

struct CFStandInString {
    standin::cf::CFObjectHead head{standin::cf::STRING_TYPE};
    std::vector<UniChar> units;
};

// A CFTypeRef of a string leads to its head only while the two share an address.
static_assert(std::is_standard_layout_v<CFStandInString>);
