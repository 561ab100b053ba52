// The numeric domains: each formula both ways, the values outside a formula's
// domain, and the end of the process on a domain that does not exist.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "trundo/app/document/graphics-extensions/NumericDomain.h"

namespace harlix::document {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct DomainCase {
    const char* name;
    NumericDomain domain;
    double linear;
    double value;  // fromLinear(domain, linear), worked out by hand
};

class NumericDomainTest : public ::testing::TestWithParam<DomainCase> {};

TEST_P(NumericDomainTest, ConvertsFromLinear) {
    EXPECT_NEAR(fromLinear(GetParam().domain, GetParam().linear), GetParam().value, 1e-4);
}

TEST_P(NumericDomainTest, ConvertsBackToLinear) {
    EXPECT_NEAR(toLinear(GetParam().domain, GetParam().value), GetParam().linear, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Formulas, NumericDomainTest,
                         ::testing::Values(DomainCase{"linear", NumericDomain::Linear, -0.25, -0.25},
                                           // 20 x log10(0.5) = -20 x 0.30103
                                           DomainCase{"decibelsHalf", NumericDomain::Decibels, 0.5, -6.0206},
                                           DomainCase{"decibelsTen", NumericDomain::Decibels, 10, 20},
                                           DomainCase{"decibelsTenth", NumericDomain::Decibels, 0.1, -20},
                                           DomainCase{"midiPitchA4", NumericDomain::MidiPitch, 440, 69},
                                           DomainCase{"midiPitchA3", NumericDomain::MidiPitch, 220, 57},
                                           // 440 x 2^(-9/12)
                                           DomainCase{"midiPitchC4", NumericDomain::MidiPitch, 261.6256, 60},
                                           DomainCase{"log10", NumericDomain::Log10, 1000, 3},
                                           DomainCase{"log10Hundredth", NumericDomain::Log10, 0.01, -2},
                                           DomainCase{"reciprocal", NumericDomain::Reciprocal, 4, 0.25},
                                           DomainCase{"cubeRootNegative", NumericDomain::CubeRoot, -8, -2},
                                           DomainCase{"cubeRoot", NumericDomain::CubeRoot, 27, 3},
                                           DomainCase{"semitonesOctave", NumericDomain::Semitones, 2, 12},
                                           DomainCase{"semitonesOctaveDown", NumericDomain::Semitones, 0.5,
                                                      -12},
                                           DomainCase{"naturalLog", NumericDomain::NaturalLog, 7.389056, 2}),
                         [](const auto& info) { return info.param.name; });

struct OutsideCase {
    const char* name;
    NumericDomain domain;
    double linear;
    double value;  // NaN stands for NaN
};

class OutsideTheFormulasDomainTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTheFormulasDomainTest, GivesWhatIeeeArithmeticGives) {
    const double value = fromLinear(GetParam().domain, GetParam().linear);
    if (std::isnan(GetParam().value)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Edges, OutsideTheFormulasDomainTest,
        ::testing::Values(OutsideCase{"decibelsTakeTheAbsoluteValue", NumericDomain::Decibels, -1, 0},
                          OutsideCase{"decibelsOfZero", NumericDomain::Decibels, 0, -INF},
                          OutsideCase{"midiPitchOfZero", NumericDomain::MidiPitch, 0, -INF},
                          OutsideCase{"log10OfZero", NumericDomain::Log10, 0, -INF},
                          OutsideCase{"semitonesOfZero", NumericDomain::Semitones, 0, -INF},
                          OutsideCase{"naturalLogOfZero", NumericDomain::NaturalLog, 0, -INF},
                          OutsideCase{"midiPitchOfANegative", NumericDomain::MidiPitch, -1, NAN},
                          OutsideCase{"log10OfANegative", NumericDomain::Log10, -1, NAN},
                          OutsideCase{"semitonesOfANegative", NumericDomain::Semitones, -1, NAN},
                          OutsideCase{"naturalLogOfANegative", NumericDomain::NaturalLog, -1, NAN},
                          OutsideCase{"reciprocalOfZero", NumericDomain::Reciprocal, 0, INF}),
        [](const auto& info) { return info.param.name; });

TEST(NumericDomainRoundTrip, ReturnsEveryPositiveValueInEveryDomain) {
    for (int d = 0; d <= 7; ++d) {
        const auto domain = static_cast<NumericDomain>(d);
        for (double x : {1e-6, 0.3, 1.0, 440.0, 96000.0}) {
            EXPECT_NEAR(toLinear(domain, fromLinear(domain, x)), x, x * 1e-12) << "domain " << d;
        }
    }
}

struct UnknownDomainCase {
    const char* name;
    double (*convert)(NumericDomain, double);
    int32_t domain;
};

class UnknownDomainTest : public ::testing::TestWithParam<UnknownDomainCase> {};

// Each abort waits a second before the process ends: two cases only.
TEST_P(UnknownDomainTest, EndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().convert(static_cast<NumericDomain>(GetParam().domain), 1),
                 "Illegal state: unhandled domain");
}

INSTANTIATE_TEST_SUITE_P(Aborts, UnknownDomainTest,
                         ::testing::Values(UnknownDomainCase{"fromLinearOfEight", &fromLinear, 8},
                                           UnknownDomainCase{"toLinearOfMinusOne", &toLinear, -1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::document
