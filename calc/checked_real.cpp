#include "calc/checked_real.h"

#include <cmath>

namespace offdesign {

Real::Real(double value) : value_(value) {
    if (std::isnan(value)) throw ArithmeticFault(kInvalidOperation);
    if (std::isinf(value)) throw ArithmeticFault(kOverflow);
}

Real Real::result(double value) {
    if (!std::isfinite(value)) throw ArithmeticFault(kOverflow);
    return exact(value);
}

Real operator/(Real a, Real b) {
    if (b.value_ == 0) throw ArithmeticFault(a.value_ == 0 ? kInvalidOperation : kDivisionByZero);
    return Real::result(a.value_ / b.value_);
}

Real sqrt(Real x) {
    if (x.value_ < 0) throw ArithmeticFault(kInvalidOperation);
    return Real::exact(std::sqrt(x.value_));
}

Real ln(Real x) {
    if (x.value_ < 0) throw ArithmeticFault(kInvalidOperation);
    if (x.value_ == 0) throw ArithmeticFault(kDivisionByZero);
    return Real::exact(std::log(x.value_));
}

Real exp(Real x) { return Real::result(std::exp(x.value_)); }
Real sin(Real x) { return Real::exact(std::sin(x.value_)); }
Real cos(Real x) { return Real::exact(std::cos(x.value_)); }
Real arctan(Real x) { return Real::exact(std::atan(x.value_)); }
Real abs(Real x) { return Real::exact(std::fabs(x.value_)); }

}  // namespace offdesign
