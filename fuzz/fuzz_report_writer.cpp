// The report written as PDF from data sets with arbitrary header texts, date, stage count and
// separator, calculated or not, with or without the characteristics of a sweep: every report
// paints the pages its plan has and is a whole PDF document, whatever the texts hold (long,
// empty, any UTF-8 or none).

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QGuiApplication>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "input/input_field_id.h"
#include "report/report_document.h"
#include "session/calculate_command.h"
#include "session/document.h"
#include "session/input_file_commands.h"
#include "session/report_content.h"
#include "session/sweep_command.h"

namespace {

using namespace offdesign;
using fuzz::require;

// The report needs Qt Gui's fonts; the offscreen platform needs no display. The application
// goes at exit, before the leak check, taking the font configuration it loaded with it.
void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz_report_writer";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

}  // namespace

// Qt 6.4's font fallback through fontconfig keeps the patterns it matched for fallback fonts and
// never frees them (every painting of text that falls back, the window's included). The stacks
// the leak checker records end in fontconfig, which has no frame pointers to walk further, so it
// is told of fontconfig as a whole: what it reports is then ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    startApplication();
    FuzzedDataProvider in(data, size);
    Document document(in.ConsumeBool() ? ',' : '.');
    require(loadExample(document, in.ConsumeBool() ? 1 : 2).done(), "an example loads");
    // One to three stages keep the report a few pages long.
    document.setField(InputField::Z, std::to_string(in.ConsumeIntegralInRange<int>(1, 3)));
    for (const InputField field : {InputField::Project, InputField::WorkKind, InputField::Developer,
                                   InputField::TurbineType}) {
        if (in.ConsumeBool()) document.setField(field, in.ConsumeRandomLengthString(80));
    }
    if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
        // A stage cell the calculation may refuse: the report is then of the input alone.
        document.setStageCell(in.ConsumeIntegralInRange<int>(4, 6),
                              in.ConsumeIntegralInRange<int>(1, 20),
                              in.ConsumeRandomLengthString(12));
    }
    const std::string date = in.ConsumeRandomLengthString(24);
    const bool calculated = calculate(document).done();
    if (calculated && in.ConsumeBool()) {
        const std::vector<double> flows = {0.5, in.ConsumeFloatingPointInRange<double>(0.3, 1.2)};
        const SweepJob job =
            sweepJob(document, sweepModes(flows, {}), HeldState::Exit, SweepMethod::Warm);
        const std::atomic<bool> never{false};
        acceptSweep(document, job, runSweepJob(job, 1, never));
    }

    ReportContent content;
    if (const ReportRequest request = reportContent(document, date); request.content) {
        content = *request.content;
    } else {
        require(!calculated, "calculated results are reported");
        const InputDataSet input = document.input();
        content.header = input.header;
        content.flow = input.flow;
        content.date = date;
        content.workbook = document.sheets();
        content.decimalSeparator = document.decimalSeparator();
    }
    const ReportPlan plan = planReport(content);
    require(!plan.pages.empty(), "a report has pages");
    const std::optional<QByteArray> pdf = reportPdf(content);
    require(pdf.has_value(), "the pages are painted");
    require(pdf->startsWith("%PDF-") && pdf->contains("%%EOF"), "a whole PDF document");
    return 0;
}
