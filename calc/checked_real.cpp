#include "calc/checked_real.h"

#include <cmath>

namespace offdesign {

void Real::notFinite(double value) {
    throw ArithmeticFault(std::isnan(value) ? kInvalidOperation : kOverflow);
}

void Real::overflow() { throw ArithmeticFault(kOverflow); }

void Real::divisionByZero(double dividend) {
    throw ArithmeticFault(dividend == 0 ? kInvalidOperation : kDivisionByZero);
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
