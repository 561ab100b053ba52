#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds the code to: when it fails, the target
// reports it and ends as a crash, which the fuzzer keeps as a finding.
inline void fuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property failed: %s\n", property);
        std::abort();
    }
}
