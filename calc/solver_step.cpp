/*
 * Composes the Russian message for an arithmetic fault from the fault's kind and the solver step
 * at which it arose. The message opens with the stage and pass, or with the flow data when there
 * is no stage. A choked row beyond its limit load then gets a text of its own, complete with
 * advice; any other fault gets its own words, the quantity being computed and, where kind and step
 * point to a cause, a hint.
 */
#include "calc/solver_step.h"

namespace offdesign {
namespace {

// What was being computed, as it follows "при расчёте".
const char* stepWords(SolverStep step) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when SolverStep grows. Each phrase is in the genitive, to fit the words before it.
    switch (step) {
        case SolverStep::None:
            return "исходных данных";
        case SolverStep::ExitState:
            return "состояния пара за ступенью";
        case SolverStep::StateBehindRotor:
            return "состояния пара за рабочей решёткой (i2, v2, x2)";
        case SolverStep::RotorLoss:
            return "потерь в рабочей решётке dHp";
        case SolverStep::RotorExitState:
            return "изоэнтропийного состояния за рабочей решёткой (s2, v2t, k2t)";
        case SolverStep::RotorMach:
            return "числа Маха рабочей решётки M2";
        case SolverStep::RotorThroat:
            return "критического состояния рабочей решётки";
        case SolverStep::RotorDeflection:
            return "отклонения потока в косом срезе рабочей решётки";
        case SolverStep::RotorVelocity:
            return "теоретической скорости w2t";
        case SolverStep::ExitTriangle:
            return "треугольника скоростей за ступенью (c2, alfa2)";
        case SolverStep::RelativeInlet:
            return "относительной скорости w1";
        case SolverStep::IncidenceLoss:
            return "потерь на входе в рабочую решётку";
        case SolverStep::GapState:
            return "давления в зазоре между решётками p1";
        case SolverStep::NozzleExitState:
            return "изоэнтропийного состояния за сопловой решёткой (s1, v1t, k1t)";
        case SolverStep::NozzleMach:
            return "числа Маха сопловой решётки M1";
        case SolverStep::NozzleThroat:
            return "критического состояния сопловой решётки";
        case SolverStep::NozzleDeflection:
            return "отклонения потока в косом срезе сопловой решётки";
        case SolverStep::NozzleVelocity:
            return "теоретической скорости c1t";
        case SolverStep::InletTriangle:
            return "угла beta1";
        case SolverStep::StagnationState:
            return "состояния торможения перед ступенью";
        case SolverStep::FictitiousVelocity:
            return "фиктивной скорости Cфикт";
        case SolverStep::InletPressureEstimate:
            return "оценки давления перед ступенью";
        case SolverStep::MoistureLoss:
            return "потерь от влажности dHвл";
        case SolverStep::DiscFriction:
            return "потерь на трение диска dHтр";
        case SolverStep::PartialAdmission:
            return "потерь от парциальности dHпарц";
        case SolverStep::SealLeakage:
            return "потерь через диафрагменное уплотнение dHду";
        case SolverStep::TipLeakage:
            return "потерь через периферийный зазор dHпу";
        case SolverStep::ExitLoss:
            return "потерь с выходной скоростью dHвс";
        case SolverStep::Efficiency:
            return "КПД ступени";
        case SolverStep::InletState:
            return "состояния пара перед ступенью (p0, i0)";
        case SolverStep::HeatDropsAndPower:
            return "теплоперепадов и мощности ступени";
    }
    // Reached only by a value that is none of the enumerators; the caller still gets a usable
    // string.
    return "ступени";
}

bool isDeflection(SolverStep step) {
    return step == SolverStep::RotorDeflection || step == SolverStep::NozzleDeflection;
}

// What the user may do, where the cause can be told from the fault and its step.
std::string hint(const ArithmeticFault& fault, SolverStep step) {
    using Kind = ArithmeticFaultKind;
    // These three velocities come from the root of a heat drop: with h0торм = -500 J/kg, Cфикт
    // would need the root of -1000. A negative root at another step, such as the tip leakage, has
    // other causes and gets no hint here.
    if (fault.kind() == Kind::RootOfNegative &&
        (step == SolverStep::FictitiousVelocity || step == SolverStep::RotorVelocity ||
         step == SolverStep::NozzleVelocity)) {
        return "Располагаемый теплоперепад отрицателен: давление за ступенью выше давления перед "
               "ней. Расход слишком мал для заданных Pk и ik: увеличьте G/G0 или уменьшите Pk.";
    }
    // The friction formula raises the Reynolds number pi n dk^2 / (2 nu) to a power through
    // PowerOf, which takes its logarithm; n = 0 makes that number zero.
    if (fault.kind() == Kind::LogarithmOfZero && step == SolverStep::DiscFriction) {
        return "Число Рейнольдса диска равно нулю: проверьте частоту вращения n и корневой "
               "диаметр dk.";
    }
    // Tested by kind alone, whatever the step.
    if (fault.kind() == Kind::SteamStateOutOfRange) {
        return "Проверьте Pk и ik: состояние должно лежать в области свойств воды и пара "
               "(давление от 1 Па до 100 МПа, температура от 0 до 800 °C).";
    }
    // Also independent of the step. For example, l2 = 0 is a divisor in the tip leakage's d2/l2,
    // and e = 0 in the partial admission loss.
    if (fault.kind() == Kind::DivisionByZero || fault.kind() == Kind::ZeroByZero) {
        return "Проверьте исходные данные ступени: площади F1 и F2, диаметры, высота лопаток l2 и "
               "парциальность e не могут быть равны нулю.";
    }
    // An empty string means no hint, and the caller then adds nothing.
    return {};
}

}  // namespace

// Both conditions are needed: ArcSin throws this kind for any sine of magnitude 1 or more, say
// 1.02, and only at a deflection step does that mean an exhausted expansion.
bool isBeyondLimitLoad(const ArithmeticFault& fault, SolverStep step) {
    return isDeflection(step) && fault.kind() == ArithmeticFaultKind::ArcSineOutOfRange;
}

// `pass` appears in the text only when `stage` is given.
std::string arithmeticFaultMessage(const ArithmeticFault& fault, SolverStep step,
                                   std::optional<int> stage, int pass) {
    std::string message;
    if (stage) {
        message = "Ступень " + std::to_string(*stage) + ", проход " + std::to_string(pass) + ": ";
    } else {
        message = "Исходные данные по потоку: ";
    }
    // Must come before the general wording: it returns a finished message, so neither the fault's
    // own words nor a hint follows. A step that is not the rotor's deflection is the nozzle's
    // here, as the test admits just these two.
    if (isBeyondLimitLoad(fault, step)) {
        return message + "расширение в косом срезе " +
               (step == SolverStep::RotorDeflection ? "рабочей" : "сопловой") +
               " решётки исчерпано, ступень за предельным режимом: давление за ней ниже того, до "
               "которого поток может расшириться в косом срезе. Увеличьте Pk или уменьшите G/G0.";
    }
    message += fault.what();
    // The phrase continues the fault's sentence, so the full stop is added after it; None has no
    // quantity to name.
    if (step != SolverStep::None) message += std::string(" при расчёте ") + stepWords(step);
    message += ".";
    // The separating space is added together with the hint, so a message without one ends at its
    // full stop.
    if (const std::string h = hint(fault, step); !h.empty()) message += " " + h;
    return message;
}

}  // namespace offdesign
