#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "calc/numeric_helpers.h"

namespace offdesign {
namespace {

TEST(ArcCosSeries, IsTheTruncatedSeriesNotTheArcCosine) {
    EXPECT_EQ(ArcCosSeries(Real(0)).value(), kHalfPi);
    EXPECT_NEAR(ArcCosSeries(Real(0.5)).value(), 1.04721, 5e-6);
    EXPECT_NEAR(ArcCosSeries(Real(0.9)).value(), 0.47189, 5e-6);
    EXPECT_NEAR(ArcCosSeries(Real(1)).value(), 0.25410, 5e-6);
    EXPECT_NEAR(ArcCosSeries(Real(-1)).value(), 2.88749, 5e-6);
}

TEST(PowerOf, IsExpOfTheLogarithm) {
    EXPECT_DOUBLE_EQ(PowerOf(Real(2), Real(3)).value(), 8);
    EXPECT_DOUBLE_EQ(PowerOf(Real(1.44), Real(0.5)).value(), 1.2);
}

TEST(ArcSin, IsExactInsideTheUnitInterval) {
    EXPECT_DOUBLE_EQ(ArcSin(Real(0.5)).value(), std::asin(0.5));
    EXPECT_DOUBLE_EQ(ArcSin(Real(-0.3)).value(), std::asin(-0.3));
}

struct FaultCase {
    const char* what;
    std::function<Real()> operation;
    const char* message;
};

class ArithmeticFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ArithmeticFaultTest, EndsWithTheArithmeticsMessage) {
    try {
        const Real r = GetParam().operation();
        FAIL() << GetParam().what << " gave " << r.value();
    } catch (const ArithmeticFault& fault) {
        EXPECT_STREQ(fault.what(), GetParam().message) << GetParam().what;
    }
}

constexpr double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Faults, ArithmeticFaultTest,
    ::testing::Values(
        FaultCase{"x/0", [] { return Real(1) / Real(0); }, kDivisionByZero},
        FaultCase{"0/0", [] { return Real(0) / Real(0); }, kInvalidOperation},
        FaultCase{"sqrt(-1)", [] { return sqrt(Real(-1)); }, kInvalidOperation},
        FaultCase{"ln(-1)", [] { return ln(Real(-1)); }, kInvalidOperation},
        FaultCase{"ln(0)", [] { return ln(Real(0)); }, kDivisionByZero},
        FaultCase{"PowerOf(0, 3)", [] { return PowerOf(Real(0), Real(3)); }, kDivisionByZero},
        FaultCase{"PowerOf(-2, 2)", [] { return PowerOf(Real(-2), Real(2)); }, kInvalidOperation},
        FaultCase{"ArcSin(1)", [] { return ArcSin(Real(1)); }, kDivisionByZero},
        FaultCase{"ArcSin(-1)", [] { return ArcSin(Real(-1)); }, kDivisionByZero},
        FaultCase{"ArcSin(1.01)", [] { return ArcSin(Real(1.01)); }, kInvalidOperation},
        FaultCase{"max*2", [] { return Real(kMax) * Real(2); }, kOverflow},
        FaultCase{"max+max", [] { return Real(kMax) + Real(kMax); }, kOverflow},
        FaultCase{"1/tiny", [] { return Real(1) / Real(1e-320); }, kOverflow},
        FaultCase{"exp(1000)", [] { return exp(Real(1000)); }, kOverflow},
        FaultCase{"NaN from outside", [] { return Real(std::numeric_limits<double>::quiet_NaN()); },
                  kInvalidOperation}));

}  // namespace
}  // namespace offdesign
