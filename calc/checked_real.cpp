/*
 * Supplies the out-of-line half of the checked arithmetic: the throwing paths called by the inline
 * constructor and operators, and the elementary functions. Where a function's domain is limited,
 * the argument is tested before the standard library is called, so the fault names its cause and
 * no NaN comes back. The fault keeps its kind beside the Russian words, and the kind can be
 * reduced to a coarser class.
 */
#include "calc/checked_real.h"

#include <cmath>

namespace offdesign {

namespace {

const char* faultWords(ArithmeticFaultKind kind) {
    switch (kind) {
        case ArithmeticFaultKind::RootOfNegative:
            return "корень из отрицательного числа";
        case ArithmeticFaultKind::LogarithmOfNegative:
            return "логарифм отрицательного числа";
        case ArithmeticFaultKind::LogarithmOfZero:
            return "логарифм нуля";
        case ArithmeticFaultKind::DivisionByZero:
            return "деление на нуль";
        case ArithmeticFaultKind::ZeroByZero:
            return "деление нуля на нуль";
        case ArithmeticFaultKind::Overflow:
            return "переполнение: число больше допустимого";
        case ArithmeticFaultKind::Undefined:
            return "неопределённый результат";
        case ArithmeticFaultKind::ArcSineOutOfRange:
            return "арксинус числа, по модулю не меньшего единицы";
        case ArithmeticFaultKind::SteamStateOutOfRange:
            return "состояние пара вне области свойств воды и пара";
    }
    return "ошибка вычислений";
}

}  // namespace

ArithmeticFault::ArithmeticFault(ArithmeticFaultKind kind)
    : std::runtime_error(faultWords(kind)), kind_(kind) {}

// Zero by zero falls to the default because it gives NaN, not an infinity; the logarithm of zero
// joins the zero divisor because its limit is infinite.
FloatingPointClass floatingPointClass(ArithmeticFaultKind kind) {
    switch (kind) {
        case ArithmeticFaultKind::DivisionByZero:
        case ArithmeticFaultKind::LogarithmOfZero:
            return FloatingPointClass::DivisionByZero;
        case ArithmeticFaultKind::Overflow:
            return FloatingPointClass::Overflow;
        default:
            return FloatingPointClass::InvalidOperation;
    }
}

void Real::notFinite(double value) {
    throw ArithmeticFault(std::isnan(value) ? ArithmeticFaultKind::Undefined
                                            : ArithmeticFaultKind::Overflow);
}

void Real::overflow() { throw ArithmeticFault(ArithmeticFaultKind::Overflow); }

// The divisor is already known to be zero, so the dividend alone decides: 0/0 gives ZeroByZero,
// 5/0 gives DivisionByZero.
void Real::divisionByZero(double dividend) {
    throw ArithmeticFault(dividend == 0 ? ArithmeticFaultKind::ZeroByZero
                                        : ArithmeticFaultKind::DivisionByZero);
}

Real sqrt(Real x) {
    if (x.value_ < 0) throw ArithmeticFault(ArithmeticFaultKind::RootOfNegative);
    return Real::exact(std::sqrt(x.value_));
}

Real ln(Real x) {
    if (x.value_ < 0) throw ArithmeticFault(ArithmeticFaultKind::LogarithmOfNegative);
    if (x.value_ == 0) throw ArithmeticFault(ArithmeticFaultKind::LogarithmOfZero);
    return Real::exact(std::log(x.value_));
}

// Unlike its neighbours, exp can overflow from a finite argument, so its result is checked:
// exp(710) exceeds the largest double, while exp(-800) merely underflows to 0.
Real exp(Real x) { return Real::result(std::exp(x.value_)); }
Real sin(Real x) { return Real::exact(std::sin(x.value_)); }
Real cos(Real x) { return Real::exact(std::cos(x.value_)); }
Real arctan(Real x) { return Real::exact(std::atan(x.value_)); }
Real abs(Real x) { return Real::exact(std::fabs(x.value_)); }

}  // namespace offdesign
