#include "session/calculate_command.h"

#include <map>
#include <string_view>

#include "input/number_text.h"
#include "input/stage_count.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

// The output step: each stage the run reports goes into the run's records, with the pass that
// reported it; a pass begins when the last stage of the cylinder, where the march starts, comes
// again. The sheets take each stage's latest record once, when the run has ended, completed or
// not: a pass overwrites what the pass before wrote, so formatting every report would format
// each column five times to show it once.
class DocumentWriter final : public CalculationObserver {
  public:
    DocumentWriter(Document& document, LastRun& run) : document_(document), run_(run) {}

    void stageCalculated(int stage, int stageCount, const StageRecord& record) override {
        if (stage == stageCount) ++pass_;
        run_.records[stage] = record;
        run_.stageCount = stageCount;
        passes_[stage] = pass_;
        collector_.stageCalculated(stage, stageCount, record);
    }

    // Every stage the run reported into both sheets, as the pass that reported it last left it.
    void writeSheets() const {
        for (const auto& [stage, record] : run_.records) {
            document_.writeStageResults(stage, run_.stageCount, passes_.at(stage), record);
        }
    }

    const RecordCollector& collector() const { return collector_; }

  private:
    Document& document_;
    LastRun& run_;
    RecordCollector collector_;
    std::map<int, int> passes_;  // stage -> the pass that reported it last
    int pass_ = 0;
};

}  // namespace

std::string likelyCauseOfFailure(const std::vector<InputWarning>& warnings) {
    if (warnings.empty()) return {};
    std::string first = warnings.front().message;
    if (!first.empty() && first.back() == '.') first.pop_back();
    // The warning goes on the sentence: "…, первое: ступень 2: F1 = 0 м² — …".
    constexpr std::string_view kStage = "Ступень ";
    if (first.starts_with(kStage)) first.replace(0, kStage.size(), "ступень ");
    if (warnings.size() == 1) {
        return "Вероятная причина — недопустимое значение исходных данных, о котором было "
               "предупреждение: " +
               first + ". Исправьте его и выполните расчёт.";
    }
    return "Вероятная причина — недопустимые значения исходных данных, о которых были "
           "предупреждения (" +
           std::to_string(warnings.size()) + "), первое: " + first +
           ". Исправьте их и выполните расчёт.";
}

CommandOutcome calculate(Document& document) {
    LastRun run;
    run.input = document.input();
    run.inputRevision = document.inputRevision();
    // Checked before the run and reported with it: the run takes the values as entered.
    run.warnings = checkInputData(run.input, document.decimalSeparator());
    run.stageCount = readStageCount(run.input.flow.z).stages();

    document.beginRun();
    DocumentWriter writer(document, run);
    run.outcome = runCalculation(run.input, writer);
    writer.writeSheets();
    if (!run.outcome.error) run.cylinder = writer.collector().cylinder(run.input.flow);
    if (run.cylinder) run.resultWarnings = checkResults(*run.cylinder, document.decimalSeparator());

    CommandOutcome outcome;
    outcome.warnings = run.warnings;
    outcome.resultWarnings = run.resultWarnings;
    if (run.outcome.error) {
        outcome.status = CommandOutcome::Status::Failed;
        outcome.message = *run.outcome.error;
        if (const std::string cause = likelyCauseOfFailure(run.warnings); !cause.empty()) {
            outcome.message += "\n" + cause;
        }
        outcome.errorKind = run.outcome.errorKind;
        outcome.place = run.outcome.badText;
        outcome.stage = run.outcome.errorStage;
        outcome.pass = run.outcome.errorPass;
    }
    document.finishRun(std::move(run));
    return outcome;
}

}  // namespace offdesign
