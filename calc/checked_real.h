#pragma once
// Arithmetic that stops at the first floating-point fault.
//
// Every Real is finite. An operation whose result would not be finite throws ArithmeticFault
// with what went wrong: a zero divisor, the square root or logarithm of a negative number, the
// logarithm of 0, an overflowing result, a property of a steam state outside the properties'
// range. The calculation catches it at the top of a run and says in words which quantity of
// which stage it was computing, so a fault can never reach a results sheet as a number.

#include <cmath>
#include <stdexcept>
#include <string>

namespace offdesign {

// What went wrong in the arithmetic.
enum class ArithmeticFaultKind {
    RootOfNegative,        // the square root of a negative number
    LogarithmOfNegative,   // the logarithm of a negative number
    LogarithmOfZero,       // the logarithm of zero
    DivisionByZero,        // a divisor of zero
    ZeroByZero,            // zero divided by zero
    Overflow,              // a result beyond the largest double
    Undefined,             // a result that is no number at all (NaN)
    ArcSineOutOfRange,     // the arc sine of a number of magnitude 1 or more
    SteamStateOutOfRange,  // a property of a state outside the steam library's range
};

// The class of a fault as the floating-point unit names it: what a script tells apart.
enum class FloatingPointClass { InvalidOperation, DivisionByZero, Overflow };
FloatingPointClass floatingPointClass(ArithmeticFaultKind kind);

class ArithmeticFault : public std::runtime_error {
  public:
    // what() says in Russian what failed: "корень из отрицательного числа".
    explicit ArithmeticFault(ArithmeticFaultKind kind);
    ArithmeticFaultKind kind() const { return kind_; }

  private:
    ArithmeticFaultKind kind_;
};

class Real {
  public:
    constexpr Real() = default;
    // A non-finite value is a fault: NaN an undefined result, an infinity an overflow. Property
    // results enter the arithmetic through here. Inline, like the operators:
    // the calculation does little else between property calls.
    explicit Real(double value) : value_(value) {
        if (!std::isfinite(value)) [[unlikely]]
            notFinite(value);
    }

    constexpr double value() const { return value_; }

    friend Real operator+(Real a, Real b) { return Real::result(a.value_ + b.value_); }
    friend Real operator-(Real a, Real b) { return Real::result(a.value_ - b.value_); }
    friend Real operator*(Real a, Real b) { return Real::result(a.value_ * b.value_); }
    friend Real operator/(Real a, Real b) {
        if (b.value_ == 0) [[unlikely]]
            divisionByZero(a.value_);
        return Real::result(a.value_ / b.value_);
    }
    friend Real operator-(Real a) { return Real::exact(-a.value_); }

    Real& operator+=(Real b) { return *this = *this + b; }
    Real& operator-=(Real b) { return *this = *this - b; }

    friend bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend auto operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

  private:
    static constexpr Real exact(double value) {
        Real r;
        r.value_ = value;
        return r;
    }
    // Operands are finite, so a non-finite sum, difference or product has overflowed.
    static Real result(double value) {
        if (!std::isfinite(value)) [[unlikely]]
            overflow();
        return exact(value);
    }
    // The faults, thrown out of line.
    [[noreturn]] static void notFinite(double value);
    [[noreturn]] static void overflow();
    [[noreturn]] static void divisionByZero(double dividend);

    friend Real sqrt(Real x);
    friend Real ln(Real x);
    friend Real exp(Real x);
    friend Real sin(Real x);
    friend Real cos(Real x);
    friend Real arctan(Real x);
    friend Real abs(Real x);

    double value_ = 0;
};

Real sqrt(Real x);
Real ln(Real x);  // natural logarithm
Real exp(Real x);
Real sin(Real x);
Real cos(Real x);
Real arctan(Real x);
Real abs(Real x);

}  // namespace offdesign
