#pragma once

#include <cstdint>

namespace harlix::document {

// The scale in which a visualiser shows a value; render commands carry it as
// a signed 32-bit integer.
enum class NumericDomain : int32_t {
    Linear = 0,
    Decibels = 1,
    MidiPitch = 2,
    Log10 = 3,
    Reciprocal = 4,
    CubeRoot = 5,
    Semitones = 6,
    NaturalLog = 7,
};

// Linear value (amplitude, frequency in hertz, ratio) to the domain's value.
// Values outside a formula's domain give what IEEE arithmetic gives (minus
// infinity, NaN). Any other domain ends the process.
double fromLinear(NumericDomain domain, double x);
// The domain's value back to the linear value.
double toLinear(NumericDomain domain, double y);

}  // namespace harlix::document
