/*
 * Formats the group's totals and the steam state before stage 1 as seven lines of name, symbol,
 * value and unit. The two sources fail independently: without totals the first four lines show a
 * dash and the reason, without an inlet state the last three do, and the number of lines stays the
 * same.
 */
#include "sheets/group_totals.h"

#include "calc/cylinder_totals.h"
#include "input/number_text.h"
#include "sweep/sweep.h"

namespace offdesign {

std::vector<GroupTotalsLine> groupTotals(const CylinderRecords& cylinder, char separator) {
    const CylinderTotalsOutcome totals = cylinderTotals(cylinder);
    const std::optional<InletState> inlet = inletState(cylinder);
    const auto fixed = [separator](double value, int decimals) {
        return fixedNumberText(value, decimals, separator);
    };
    // Empty when there is no error; it is shown only in lines whose total is absent.
    const std::string whyNoTotals = totals.error.value_or("");
    const std::string whyNoInlet = "состояние пара вне области свойств";
    // An absent value puts the reason in the unit's place, so callers need no separate error
    // field.
    const auto line = [](std::string name, std::string symbol,
                         const std::optional<std::string>& value, std::string unit,
                         const std::string& why) {
        return value ? GroupTotalsLine{std::move(name), std::move(symbol), *value, std::move(unit)}
                     : GroupTotalsLine{std::move(name), std::move(symbol), "—", why};
    };
    // These point into the locals above and serve as the presence test in each line, so nothing is
    // dereferenced or formatted when its source is absent.
    const CylinderTotals* t = totals.totals ? &*totals.totals : nullptr;
    const InletState* i = inlet ? &*inlet : nullptr;
    using Text = std::optional<std::string>;
    return {
        line("Мощность группы ступеней", "ΣPi", t ? Text(fixed(t->power / 1000, 1)) : Text(), "кВт",
             whyNoTotals),
        line("Внутренний относительный КПД группы", "КПДoi",
             t ? Text(fixed(t->internalEfficiency, 4)) : Text(), "-", whyNoTotals),
        line("Использованный теплоперепад группы", "Hi",
             t ? Text(fixed(t->usedHeatDrop / 1000, 2)) : Text(), "кДж/кг", whyNoTotals),
        line("Располагаемый теплоперепад группы", "H0",
             t ? Text(fixed(t->isentropicHeatDrop / 1000, 2)) : Text(), "кДж/кг", whyNoTotals),
        line("Давление перед первой ступенью", "p0",
             i ? Text(significantFixedText(i->p0 / 1e5, 5, separator)) : Text(), "бар", whyNoInlet),
        line("Температура перед первой ступенью", "t0", i ? Text(fixed(i->T0 - 273.15, 1)) : Text(),
             "°C", whyNoInlet),
        line("Энтальпия торможения перед первой ступенью", "i0торм",
             i ? Text(fixed(i->i0torm / 1000, 2)) : Text(), "кДж/кг", whyNoInlet),
    };
}

}  // namespace offdesign
