#include "trundo/app/document/graphics-extensions/NumericDomain.h"

#include <cmath>

#include "base/core/Debug.h"

namespace harlix::document {

namespace {

constexpr double A4_HERTZ = 440;
constexpr double A4_MIDI_NOTE = 69;
constexpr double SEMITONES_PER_OCTAVE = 12;

}  // namespace

double fromLinear(NumericDomain domain, double x) {
    switch (domain) {
        case NumericDomain::Linear:
            return x;
        case NumericDomain::Decibels:
            return 20 * std::log10(std::abs(x));
        case NumericDomain::MidiPitch:
            return SEMITONES_PER_OCTAVE * std::log2(x / A4_HERTZ) + A4_MIDI_NOTE;
        case NumericDomain::Log10:
            return std::log10(x);
        case NumericDomain::Reciprocal:
            return 1 / x;
        case NumericDomain::CubeRoot:
            return std::copysign(std::pow(std::abs(x), 1.0 / 3), x);
        case NumericDomain::Semitones:
            return SEMITONES_PER_OCTAVE * std::log2(x);
        case NumericDomain::NaturalLog:
            return std::log(x);
    }
    HX_ILLEGAL_STATE("unhandled domain");
}

double toLinear(NumericDomain domain, double y) {
    switch (domain) {
        case NumericDomain::Linear:
            return y;
        case NumericDomain::Decibels:
            return std::pow(10.0, y / 20);
        case NumericDomain::MidiPitch:
            return A4_HERTZ * std::exp2((y - A4_MIDI_NOTE) / SEMITONES_PER_OCTAVE);
        case NumericDomain::Log10:
            return std::pow(10.0, y);
        case NumericDomain::Reciprocal:
            return 1 / y;
        case NumericDomain::CubeRoot:
            return y * y * y;
        case NumericDomain::Semitones:
            return std::exp2(y / SEMITONES_PER_OCTAVE);
        case NumericDomain::NaturalLog:
            return std::exp(y);
    }
    HX_ILLEGAL_STATE("unhandled domain");
}

}  // namespace harlix::document
