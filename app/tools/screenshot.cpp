// Pictures of the window for a reviewer: offdesign-screenshot <directory>.
// Writes input-start.png (the input page as the program starts), input-example1.png (example 1
// loaded, the "О программе" panel dismissed), input-scrolled.png (the same with 20 stage columns,
// maximised and scrolled sideways), main-results.png and additional-results.png (after
// calculating example 1); then the diagrams of example 1 (diagram-hs.png, diagram-stages.png,
// diagram-triangles.png) and its characteristics with the inlet state held over G/G0 0.3 ... 1.2
// (characteristics-efficiency.png, characteristics-power.png, characteristics-stages.png,
// characteristics-swallowing.png, characteristics-stage-pressures.png,
// characteristics-stage-temperatures.png, characteristics-table.png) and the diagnosis of its
// flow path from the measurements of dist/examples (diagnosis-areas.png, diagnosis-pressures.png,
// diagnosis-table.png). Last, the results when they no longer belong to the input:
// main-results-stale.png (a stage cell edited after the run) and main-results-failed.png (a run
// that stopped at a stage-4 cell holding letters). Messages the window would show in a box are
// printed instead, and make the tool fail: a picture of a window that reported an error is no
// picture of the example. The failed run's own box is the one expected.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <iterator>

#include "app/window/application_font.h"
#include "app/window/diagnosis_form.h"
#include "app/window/diagrams_form.h"
#include "app/window/frozen_table_view.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/qt_translations.h"
#include "app/window/sheet_model.h"
#include "app/window/sweep_form.h"
#include "app/window/user_dialogs.h"
#include "input/input_field_id.h"
#include "session/diagnosis_command.h"

namespace {

// Prints what the window would ask or show, so that no modal box stops the pictures.
class PrintedDialogs final : public offdesign::UserDialogs {
  public:
    int errorBoxes = 0;

    Answer askYesNo(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "question: %s (answered No)\n", qPrintable(text));
        return Answer::No;
    }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString& question,
                              const QString&) override {
        std::fprintf(stderr, "question: %s (answered Не сохранять)\n", qPrintable(question));
        return SaveChoice::Discard;
    }
    void showError(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        ++errorBoxes;
    }
    void showWarning(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "warning box: %s\n", qPrintable(text));
        ++errorBoxes;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void previewPrint(QWidget*, const QPageLayout&,
                      const std::function<int(QPagedPaintDevice&)>&) override {}
};

bool save(QWidget& window, const QDir& directory, const char* name) {
    QApplication::processEvents();
    const QString path = directory.filePath(name);
    const bool saved = window.grab().save(path);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                 qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    offdesign::installQtTranslations(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: offdesign-screenshot <directory>\n");
        return 2;
    }
    offdesign::installDesignFont();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(directory.path())) return 1;

    PrintedDialogs dialogs;
    offdesign::MainWindow window(dialogs);
    offdesign::InputPage* input = window.inputPage();
    window.show();
    int failures = 0;
    QTimer::singleShot(300, &window, [&] {
        failures += save(window, directory, "input-start.png") ? 0 : 1;
        input->removeAboutPanel();
        window.loadExample(1);
        failures += save(window, directory, "input-example1.png") ? 0 : 1;
        // Maximised and scrolled sideways by two and a half stage columns: the fixed columns
        // must end at a whole stage column and their face must stop at the last row.
        QLineEdit* stageCount = input->fieldEdit(offdesign::InputField::Z);
        stageCount->setText("20");
        const QSize normalSize = window.size();
        window.resize(window.screen()->availableGeometry().size());  // no window manager here
        QApplication::processEvents();
        input->stageTable()->horizontalScrollBar()->setValue(150);
        failures += save(window, directory, "input-scrolled.png") ? 0 : 1;
        stageCount->setText("6");
        window.resize(normalSize);
        window.calculate();
        window.pages()->setCurrentIndex(1);
        failures += save(window, directory, "main-results.png") ? 0 : 1;
        window.pages()->setCurrentIndex(2);
        failures += save(window, directory, "additional-results.png") ? 0 : 1;

        window.showDiagrams();
        offdesign::DiagramsForm& diagrams = *window.diagramsForm();
        const char* diagramNames[] = {"diagram-hs.png", "diagram-stages.png",
                                      "diagram-triangles.png"};
        for (int page = 0; page < 3; ++page) {
            diagrams.pages()->setCurrentIndex(page);
            failures += save(diagrams, directory, diagramNames[page]) ? 0 : 1;
        }
        diagrams.hide();

        offdesign::SweepCommand* command = window.sweepCommand();
        QObject::connect(command, &offdesign::SweepCommand::finished, &window, [&, command] {
            offdesign::SweepForm* form = command->form();
            // A picture of every page, in the pages' order.
            const char* names[] = {"characteristics-efficiency.png",
                                   "characteristics-power.png",
                                   "characteristics-stages.png",
                                   "characteristics-swallowing.png",
                                   "characteristics-stage-pressures.png",
                                   "characteristics-stage-temperatures.png",
                                   "characteristics-table.png"};
            if (form->pages()->count() != static_cast<int>(std::size(names))) {
                std::fprintf(stderr, "the characteristics have %d pages, not %zu\n",
                             form->pages()->count(), std::size(names));
                ++failures;
            }
            for (int page = 0; page < static_cast<int>(std::size(names)); ++page) {
                form->pages()->setCurrentIndex(page);
                failures += save(*form, directory, names[page]) ? 0 : 1;
            }
            form->hide();
            const int boxes = dialogs.errorBoxes;
            if (boxes > 0) {
                std::fprintf(stderr, "%d error box(es) shown: the pictures are not valid\n", boxes);
            }

            // The flow path's diagnosis from example 1's measurements, then the stale results.
            window.showDiagnosis();
            offdesign::DiagnosisForm* diagnosis = window.diagnosisForm();
            offdesign::openMeasurementFile(window.document(), OFFDESIGN_EXAMPLE_MEASUREMENTS);
            diagnosis->refresh();
            QObject::connect(
                diagnosis->runner(), &offdesign::DiagnosisRunner::finished, &window,
                [&, diagnosis] {
                    const char* diagnosisNames[] = {
                        "diagnosis-areas.png", "diagnosis-pressures.png", "diagnosis-table.png"};
                    for (int page = 0; page < 3; ++page) {
                        diagnosis->pages()->setCurrentIndex(page);
                        failures += save(*diagnosis, directory, diagnosisNames[page]) ? 0 : 1;
                    }
                    diagnosis->hide();
                    // The failed run below shows its error box on purpose.
                    const int boxesBefore = dialogs.errorBoxes;
                    // Results that no longer belong to the input: a cell edited, then a run
                    // that stops.
                    window.pages()->setCurrentIndex(0);
                    window.inputPage()->stageModel()->setData(
                        window.inputPage()->stageModel()->index(12, 6), "0,6");
                    window.pages()->setCurrentIndex(1);
                    failures += save(window, directory, "main-results-stale.png") ? 0 : 1;
                    window.calculate();
                    window.inputPage()->stageModel()->setData(
                        window.inputPage()->stageModel()->index(1, 6), "абв");
                    window.calculate();
                    window.pages()->setCurrentIndex(1);
                    failures += save(window, directory, "main-results-failed.png") ? 0 : 1;
                    QApplication::exit(failures == 0 && boxesBefore == 0 ? 0 : 1);
                });
            if (!diagnosis->calculate()) QApplication::exit(1);
        });
        // The inlet state held, as an engineer looks at a group: G/G0 0.3 ... 1.2.
        std::vector<double> flows;
        for (int i = 6; i <= 24; ++i) flows.push_back(i / 20.0);
        command->start(offdesign::sweepModes(flows, {}));
    });
    return app.exec();
}
