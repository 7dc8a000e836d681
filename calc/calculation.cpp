#include "calc/calculation.h"

namespace offdesign {

CalculationOutcome runCalculation(const InputDataSet&, CalculationObserver&) {
    return {std::string("Расчёт пока недоступен"), 0};
}

}  // namespace offdesign
