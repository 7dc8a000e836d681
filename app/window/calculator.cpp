/*
 * Names the calculators of each platform and starts the first one that will run.
 */
#include "app/window/calculator.h"

#include <QProcess>

namespace offdesign {

QStringList calculatorPrograms() {
#ifdef Q_OS_WIN
    return {"calc.exe"};
#elif defined(Q_OS_MACOS)
    return {"/System/Applications/Calculator.app/Contents/MacOS/Calculator",
            "/Applications/Calculator.app/Contents/MacOS/Calculator"};
#else
    return {"gnome-calculator", "kcalc",        "kalk",        "mate-calc", "galculator",
            "qalculate-gtk",    "qalculate-qt", "speedcrunch", "xcalc"};
#endif
}

bool startDetachedProgram(const QString& program) { return QProcess::startDetached(program, {}); }

// The starter is a parameter, so the order of attempts does not depend on real processes. Later
// names are not tried after a success; an empty list gives false.
bool startCalculator(const QStringList& programs,
                     const std::function<bool(const QString&)>& start) {
    for (const QString& program : programs) {
        if (start(program)) return true;
    }
    return false;
}

}  // namespace offdesign
