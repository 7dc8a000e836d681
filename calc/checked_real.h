#pragma once
// Arithmetic that stops at the first floating-point fault.
//
// Every Real is finite. An operation whose result would not be finite throws ArithmeticFault
// with the message the arithmetic gives: a zero divisor "Floating point division by zero"
// (0/0 "Invalid floating point operation"), the square root or logarithm of a negative number
// "Invalid floating point operation", the logarithm of 0 "Floating point division by zero", an
// overflowing result "Floating point overflow". The calculation catches it at the top of a run,
// so a fault can never reach a results sheet as a number.

#include <cmath>
#include <stdexcept>
#include <string>

namespace offdesign {

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

class ArithmeticFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Real {
  public:
    constexpr Real() = default;
    // A non-finite value is a fault: NaN "Invalid floating point operation", an infinity an
    // overflow. Property results enter the arithmetic through here. Inline, like the operators:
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
