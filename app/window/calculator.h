#pragma once
// Starting the desktop's calculator: the first of the usual ones that starts. The window says so
// when none does.

#include <QString>
#include <QStringList>
#include <functional>

namespace offdesign {

// The calculators to try on this platform, most usual first.
QStringList calculatorPrograms();

// Starts a program detached from this one; false when it could not be started.
bool startDetachedProgram(const QString& program);

// Tries each program in turn until one starts; returns whether one did.
bool startCalculator(const QStringList& programs, const std::function<bool(const QString&)>& start);

}  // namespace offdesign
