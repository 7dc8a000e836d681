/*
 * Pins down the checked arithmetic on Real: the values that arcCos, powerOf and arcSin return, and
 * the ArithmeticFault thrown where an operation has no usable result. The faults are a
 * parameterized suite, in which a row holds an operation to run and the kind, Russian text and
 * floating-point class expected of its fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "calc/numeric_helpers.h"

namespace offdesign {
namespace {

// The exact angle of a velocity triangle, even where rounding carries the law of cosines' argument
// a hair past the unit interval (a straight triangle).
TEST(arcCos, IsTheArcCosineOfTheClampedArgument) {
    // These comparisons are exact, so inside the interval arcCos must give the very bits of
    // std::acos.
    EXPECT_EQ(arcCos(Real(0)).value(), std::acos(0.0));
    EXPECT_EQ(arcCos(Real(0.9)).value(), std::acos(0.9));
    EXPECT_EQ(arcCos(Real(1)).value(), 0);
    // 1 + 1e-15 is a double distinct from 1, and std::acos would return NaN for it; the clamp
    // brings it back to 1, whose angle is 0. The next line does the same at the other end, giving
    // pi.
    EXPECT_EQ(arcCos(Real(1 + 1e-15)).value(), 0);
    EXPECT_EQ(arcCos(Real(-1 - 1e-15)).value(), std::acos(-1.0));
}

// Going through the logarithm may round the last bits, so 8 and 1.2 are compared to within a few
// units in the last place. It also makes the base's sign matter, as the fault cases for powerOf
// show.
TEST(powerOf, IsExpOfTheLogarithm) {
    EXPECT_DOUBLE_EQ(powerOf(Real(2), Real(3)).value(), 8);
    EXPECT_DOUBLE_EQ(powerOf(Real(1.44), Real(0.5)).value(), 1.2);
}

// Unlike arcCos, arcSin does not clamp: the fault table expects it to throw at 1 itself.
TEST(arcSin, IsExactInsideTheUnitInterval) {
    EXPECT_DOUBLE_EQ(arcSin(Real(0.5)).value(), std::asin(0.5));
    EXPECT_DOUBLE_EQ(arcSin(Real(-0.3)).value(), std::asin(-0.3));
}

using Kind = ArithmeticFaultKind;

struct FaultCase {
    const char* what;
    // Wrapped in a function so that the fault is thrown inside the test's try block and not while
    // the table is being built.
    std::function<Real()> operation;
    Kind kind;
    const char* words;  // what the message says of it, in Russian
    FloatingPointClass fpuClass;
};

class ArithmeticFaultTest : public ::testing::TestWithParam<FaultCase> {};

// An operation that returns normally fails the test and prints the value it gave. Only
// ArithmeticFault is caught; another exception would leave the body and be reported by the
// framework as a failure.
TEST_P(ArithmeticFaultTest, SaysWhatTheArithmeticMet) {
    try {
        const Real r = GetParam().operation();
        FAIL() << GetParam().what << " gave " << r.value();
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), GetParam().kind) << GetParam().what;
        // Compares the characters; a plain equality on two C strings would compare their
        // addresses.
        EXPECT_STREQ(fault.what(), GetParam().words) << GetParam().what;
        EXPECT_EQ(floatingPointClass(fault.kind()), GetParam().fpuClass) << GetParam().what;
    }
}

constexpr double kMax = std::numeric_limits<double>::max();

// Close neighbours are told apart: 1/0 and 0/0 differ in kind and class, and 1/1e-320 is an
// overflow, since the divisor is tiny but not zero and the quotient, about 1e320, exceeds the
// largest double. powerOf(0, 3) and powerOf(-2, 2) have ordinary values in mathematics, 0 and 4,
// yet they fault because the logarithm of the base is taken first. The last row applies no
// operator: a NaN put into a Real is enough.
INSTANTIATE_TEST_SUITE_P(
    Faults, ArithmeticFaultTest,
    ::testing::Values(
        FaultCase{"x/0", [] { return Real(1) / Real(0); }, Kind::DivisionByZero, "деление на нуль",
                  FloatingPointClass::DivisionByZero},
        FaultCase{"0/0", [] { return Real(0) / Real(0); }, Kind::ZeroByZero, "деление нуля на нуль",
                  FloatingPointClass::InvalidOperation},
        FaultCase{"sqrt(-1)", [] { return sqrt(Real(-1)); }, Kind::RootOfNegative,
                  "корень из отрицательного числа", FloatingPointClass::InvalidOperation},
        FaultCase{"ln(-1)", [] { return ln(Real(-1)); }, Kind::LogarithmOfNegative,
                  "логарифм отрицательного числа", FloatingPointClass::InvalidOperation},
        FaultCase{"ln(0)", [] { return ln(Real(0)); }, Kind::LogarithmOfZero, "логарифм нуля",
                  FloatingPointClass::DivisionByZero},
        FaultCase{"powerOf(0, 3)", [] { return powerOf(Real(0), Real(3)); }, Kind::LogarithmOfZero,
                  "логарифм нуля", FloatingPointClass::DivisionByZero},
        FaultCase{"powerOf(-2, 2)", [] { return powerOf(Real(-2), Real(2)); },
                  Kind::LogarithmOfNegative, "логарифм отрицательного числа",
                  FloatingPointClass::InvalidOperation},
        FaultCase{"arcSin(1)", [] { return arcSin(Real(1)); }, Kind::ArcSineOutOfRange,
                  "арксинус числа, по модулю не меньшего единицы",
                  FloatingPointClass::InvalidOperation},
        FaultCase{"arcSin(-1.01)", [] { return arcSin(Real(-1.01)); }, Kind::ArcSineOutOfRange,
                  "арксинус числа, по модулю не меньшего единицы",
                  FloatingPointClass::InvalidOperation},
        FaultCase{"max*2", [] { return Real(kMax) * Real(2); }, Kind::Overflow,
                  "переполнение: число больше допустимого", FloatingPointClass::Overflow},
        FaultCase{"1/tiny", [] { return Real(1) / Real(1e-320); }, Kind::Overflow,
                  "переполнение: число больше допустимого", FloatingPointClass::Overflow},
        FaultCase{"exp(1000)", [] { return exp(Real(1000)); }, Kind::Overflow,
                  "переполнение: число больше допустимого", FloatingPointClass::Overflow},
        FaultCase{"NaN from outside", [] { return Real(std::numeric_limits<double>::quiet_NaN()); },
                  Kind::Undefined, "неопределённый результат",
                  FloatingPointClass::InvalidOperation}));

}  // namespace
}  // namespace offdesign
