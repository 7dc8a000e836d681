#pragma once
// What the window writes above results that do not belong to the input as it stands, and why a
// command refuses to pass such results on (a results file, the report, the tables, a picture).

#include <optional>
#include <string>

#include "session/document.h"

namespace offdesign {

inline constexpr const char* kStaleResultsMessage =
    "Результаты не соответствуют исходным данным — выполните расчёт";
inline constexpr const char* kNoResultsMessage = "Расчёт не выполнен — выполните расчёт";
inline constexpr const char* kStaleSweepMessage =
    "Характеристики рассчитаны по другим исходным данным — рассчитайте их заново";

// The line above the results sheets and the diagrams: empty when they are current or there are
// none; kStaleResultsMessage when the input has changed since the run; for a failed run, where
// it stopped, why, and which stage columns it wrote and which are left from before.
std::string resultsNotice(const Document& document);

// For current results that carry warnings (impossible input values, results that cannot
// describe a working stage): "Результат с предупреждениями:" and each warning on a line of its
// own; empty otherwise.
std::string resultsWarningsNotice(const Document& document);

// Why the results may not be passed on, or nothing when they are current.
std::optional<std::string> resultsRefusal(const Document& document);

inline constexpr const char* kStaleDiagnosisInputMessage =
    "Диагностика выполнена по другим исходным данным — рассчитайте её заново";
inline constexpr const char* kStaleDiagnosisMeasurementsMessage =
    "Измерения изменены после диагностики — рассчитайте её заново";

// The line above the diagnosis's answer: empty while it belongs to the input and the
// measurements as they stand (or there is none); otherwise which of them changed, or why the
// last fit gave no answer.
std::string diagnosisNotice(const Document& document);

// The same for the characteristics of the last sweep.
std::string sweepNotice(const Document& document);
std::optional<std::string> sweepRefusal(const Document& document);

}  // namespace offdesign
