#include "calc/result_warnings.h"

#include "calc/limit_load.h"
#include "input/number_text.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

class StageChecks {
  public:
    StageChecks(const CylinderRecords& cylinder, int index, char decimalSeparator,
                std::vector<ResultWarning>& out)
        : r_(cylinder.stages[static_cast<size_t>(index)]),
          stage_(index + 1),
          decimalSeparator_(decimalSeparator),
          out_(out) {}

    // `text` follows "Ступень N".
    void add(std::vector<std::string> rows, const std::string& text) {
        addWhole(std::move(rows), "Ступень " + std::to_string(stage_) + text);
    }
    void addWhole(std::vector<std::string> rows, std::string message) {
        out_.push_back({stage_, std::move(rows), std::move(message)});
    }
    // Four significant digits, as the sheets show them, but never with an exponent ("1,3e-05"):
    // a warning is read as a sentence, in the window, the report and the command line alike.
    std::string number(double value) const {
        return significantFixedText(value, 4, decimalSeparator_);
    }
    std::string kilo(double value) const { return number(value / 1000); }
    const StageRecord& r() const { return r_; }

  private:
    const StageRecord& r_;
    int stage_;
    char decimalSeparator_;
    std::vector<ResultWarning>& out_;
};

// The bounds themselves count as inside: exactly 0 or 1 gives no warning.
bool outsideUnit(double efficiency) { return efficiency < 0 || efficiency > 1; }

void checkStage(StageChecks& c, const std::vector<LimitLoad>& limits, int stage) {
    const StageRecord& r = c.r();
    const bool driven = r.Pi < 0;
    if (driven) {
        // КПДoi comes from the stage's losses, hi and Pi from its static enthalpies: in a driven
        // stage the two part, and an efficiency above zero beside a negative power is no
        // efficiency of a working stage.
        const std::string disagree =
            r.KPDoi > 0 ? " КПДoi = " + c.number(r.KPDoi) +
                              " при этом положителен: метод считает КПДoi по потерям ступени, а hi "
                              "и Pi — по статическим энтальпиям, и в таком режиме они расходятся; "
                              "КПД ступени здесь недостоверны."
                        : std::string();
        c.add({"hi", "Pi", "КПДoi"},
              " работает в вентиляционном режиме: Pi = " + c.kilo(r.Pi) +
                  " кВт, hi = " + c.kilo(r.hi) +
                  " кДж/кг — ступень не отдаёт мощность, а забирает её у ротора." + disagree);
    }
    if (r.h0 < 0) {
        c.add({"h0"}, ": теплоперепад ступени h0 = " + c.kilo(r.h0) + " кДж/кг отрицателен.");
    }
    if (r.dHc < 0) {
        c.add({"dHc"}, ": потеря в сопловой решётке dHc = " + c.kilo(r.dHc) +
                           " кДж/кг отрицательна — коэффициент скорости Fi01 больше 1.");
    }
    if (r.dHp < 0) {
        c.add({"dHp"}, ": потеря в рабочей решётке dHp = " + c.kilo(r.dHp) +
                           " кДж/кг отрицательна — коэффициент скорости Psi0 больше 1.");
    }
    if (outsideUnit(r.KPDol)) {
        c.add({"КПДол"}, ": КПДол = " + c.number(r.KPDol) + " — вне [0; 1].");
    }
    // A driven stage's internal efficiency is a ratio of two small numbers; the stage is
    // warned about already.
    if (outsideUnit(r.KPDoi) && !driven) {
        c.add({"КПДoi"}, ": КПДoi = " + c.number(r.KPDoi) + " — вне [0; 1].");
    }
    for (const LimitLoad& limit : limits) {
        if (limit.stage != stage) continue;
        c.addWhole({limit.rotor ? "beta2" : "alfa1", "Pi"},
                   limitLoadText(limit, true) +
                       ": осевая составляющая скорости на выходе достигла скорости звука (осевое "
                       "число Маха " +
                       c.number(limit.axialMach) +
                       "). Ниже этого давления за ступенью её мощность не растёт; расчёт за этой "
                       "границей мощность занижает.");
    }
}

}  // namespace

std::vector<ResultWarning> checkResults(const CylinderRecords& cylinder, char decimalSeparator) {
    std::vector<ResultWarning> warnings;
    const std::vector<LimitLoad> limits = limitLoads(cylinder);
    // The sheets' order: the last stage first.
    for (int index = cylinder.stageCount() - 1; index >= 0; --index) {
        StageChecks checks(cylinder, index, decimalSeparator, warnings);
        checkStage(checks, limits, index + 1);
    }
    return warnings;
}

}  // namespace offdesign
