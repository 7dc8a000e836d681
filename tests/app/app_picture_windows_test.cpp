// The diagrams window and the characteristics command in the main window: enabled after a
// calculation, drawn from the calculation's records, saved as PNG and SVG; a cancelled sweep
// leaves the window usable.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/window/chart_view.h"
#include "app/window/diagnosis_form.h"
#include "app/window/diagrams_form.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/notice_bar.h"
#include "app/window/print_preview_zoom.h"
#include "app/window/sweep_form.h"
#include "app/window/window_placement.h"
#include "calc/result_warnings.h"
#include "charts/chart_painting.h"
#include "input/examples.h"
#include "painter_canvas/painter_canvas.h"
#include "sheets/diagram_data.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"
#include "sweep/sweep.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "xlsx/sheet_reader.h"

namespace offdesign {
namespace {

// Drives the main window through calculations and sweeps of operating modes and checks the windows
// that show the results: the diagrams, the characteristics form and its dialog, and the zoom box
// of the print preview. Fixture tests load an example, calculate, then look at the form that
// opened; save dialogs take their answers from dialogs.saveNames, and reported errors collect in
// dialogs.errors. A sweep runs on after start() returns, so those tests attach a QSignalSpy first
// and wait for finished before they read the document's last sweep. The plain tests build a dialog
// or a chart directly, without the main window.
class ChartsWindowTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->inputPage()->removeAboutPanel();
    }
    // Looks the form up by object name on each call. findChild gives null while the window has no
    // such child, so tests assert the pointer before using it.
    DiagramsForm* diagrams() const { return window->findChild<DiagramsForm*>("DiagramsForm"); }
};

// On the page's usual size the h-s diagram's labels all fit inside the plot and none lies on
// another, for both examples.
TEST(HsDiagramLabels, LieInsideThePlotAndClearOfEachOther) {
    for (const int example : {1, 2}) {
        const CylinderRun run = runCylinder(exampleInputData(example, ','));
        ASSERT_TRUE(run.cylinder);
        const LineChart chart = hsChart(makeHsDiagram(*run.cylinder), ',');
        const auto layout =
            layOutLabels(QtTextMetrics(QApplication::font()), Rect{0, 0, 1060, 700}, chart);
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->boxes.size(), chart.labels.size());
        for (size_t i = 0; i < layout->boxes.size(); ++i) {
            EXPECT_TRUE(layout->plot.contains(layout->boxes[i]))
                << "example " << example << ": " << chart.labels[i].text;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(layout->boxes[i].intersects(layout->boxes[j]))
                    << "example " << example << ": " << chart.labels[i].text << " on "
                    << chart.labels[j].text;
            }
        }
    }
}

// The two windows of pictures open over the main window, not at the screen's corner: centred on
// it as far as the screen lets them.
TEST_F(ChartsWindowTest, PictureWindowsOpenCentredOnTheMainWindow) {
    window->example1Action->trigger();
    window->calculateAction->trigger();
    window->diagramsAction->trigger();
    ASSERT_NE(diagrams(), nullptr);
    const QRect screen = window->screen()->availableGeometry();
    const QRect main = window->frameGeometry();
    const QRect shown = diagrams()->frameGeometry();
    EXPECT_TRUE(screen.contains(shown.topLeft()));
    // Centred on the main window, then moved no more than needed to stay on the screen with room
    // for a title bar (48 pixels: the frame is not known before the window is first shown).
    QRect expected(QPoint(0, 0), shown.size());
    expected.moveCenter(main.center());
    expected.moveLeft(std::clamp(expected.left(), screen.left(),
                                 std::max(screen.left(), screen.right() - expected.width())));
    expected.moveTop(std::clamp(expected.top(), screen.top(),
                                std::max(screen.top(), screen.bottom() - expected.height() - 48)));
    EXPECT_LE((shown.topLeft() - expected.topLeft()).manhattanLength(), 2)
        << shown.x() << "," << shown.y() << " instead of " << expected.x() << "," << expected.y();
}

// Every window fits the screen's available area with its title bar (at 1,5× on 1600 × 1000 the
// main window's title bar was off the screen, and the diagnosis window hid "Рассчитать"); a
// minimised picture window comes back by its command.
TEST_F(ChartsWindowTest, WindowsFitTheScreenAndComeBackWhenMinimised) {
    const QRect room = window->screen()->availableGeometry();
    placeOnScreen(window.get(), window->screen());
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height() + 40, room.height()) << "room for the title bar";
    EXPECT_TRUE(room.contains(window->geometry().topLeft()));

    window->example1Action->trigger();
    window->calculateAction->trigger();
    window->diagramsAction->trigger();
    window->diagnosisAction->trigger();
    for (QWidget* shown :
         {static_cast<QWidget*>(diagrams()), static_cast<QWidget*>(window->diagnosisForm())}) {
        ASSERT_NE(shown, nullptr);
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_LE(shown->width(), room.width());
        EXPECT_LE(shown->height() + 40, room.height());
        EXPECT_TRUE(room.contains(shown->geometry().topLeft()));
    }
    QPushButton* calculate = window->diagnosisForm()->calculateButton;
    EXPECT_TRUE(window->diagnosisForm()->rect().contains(
        calculate->mapTo(window->diagnosisForm(), calculate->rect().bottomRight())));

    diagrams()->showMinimized();
    window->diagramsAction->trigger();
    EXPECT_FALSE(diagrams()->isMinimized());
}

// Follows one form through three calculations: a good one, a failing one and a good one again. The
// form stays open throughout, so the later checks show that it is updated in place.
TEST_F(ChartsWindowTest, DiagramsFollowTheLastCalculation) {
    EXPECT_FALSE(window->diagramsAction->isEnabled());  // nothing calculated yet
    window->loadExample(1);
    window->calculate();
    ASSERT_TRUE(window->diagramsAction->isEnabled());
    window->showDiagrams();
    DiagramsForm* form = diagrams();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), "Диаграммы");
    ASSERT_EQ(form->pages()->count(), 3);
    EXPECT_EQ(form->pages()->tabText(0), "h-s диаграмма");
    EXPECT_EQ(form->pages()->tabText(1), "Ступени");
    EXPECT_EQ(form->pages()->tabText(2), "Треугольники скоростей");

    // The same records as a run of the same data set outside the window.
    const CylinderRun run = runCylinder(exampleInputData(1, ','));
    ASSERT_TRUE(run.cylinder);
    ASSERT_TRUE(form->diagrams());
    // A reference into the form's own set, read only before the next calculate() call.
    const DiagramSet& shown = *form->diagrams();
    ASSERT_EQ(shown.stages.bars.size(), run.cylinder->stages.size());
    for (size_t k = 0; k < shown.stages.bars.size(); ++k) {
        // Compared without tolerance: both runs take the same input through the same calculation,
        // so the doubles must be identical.
        EXPECT_EQ(shown.stages.bars[k].losses[0], run.cylinder->stages[k].dHc);
        EXPECT_EQ(shown.hs.stages[k].inlet.h, run.cylinder->stages[k].i0);
    }
    EXPECT_EQ(form->stageChoice()->count(), 6);
    for (ChartView* view : {form->hsView(), form->stagesView(), form->trianglesView()}) {
        EXPECT_TRUE(view->hasPicture());
    }

    EXPECT_TRUE(form->noticeBar()->isHidden());

    // A calculation that fails keeps the last pictures, washed out under the notice.
    window->inputPage()->fieldEdit(InputField::FlowRatio)->setText("x");
    window->calculate();
    // The command stays enabled because the pictures of the last good calculation are still there
    // to show.
    EXPECT_TRUE(window->diagramsAction->isEnabled());
    EXPECT_TRUE(form->hsView()->hasPicture());
    EXPECT_TRUE(form->hsView()->isFaded());
    EXPECT_FALSE(form->noticeBar()->isHidden());
    EXPECT_TRUE(form->noticeBar()->text().startsWith("Расчёт не выполнен"))
        << form->noticeBar()->text().toStdString();
    // A valid value and a new calculation must clear both marks of the failure, the fading and the
    // notice.
    window->inputPage()->fieldEdit(InputField::FlowRatio)->setText("0,6");
    window->calculate();
    EXPECT_FALSE(form->hsView()->isFaded());
    EXPECT_TRUE(form->noticeBar()->isHidden());
}

TEST_F(ChartsWindowTest, EveryPageSavesAsPngAndSvg) {
    window->loadExample(1);
    window->calculate();
    window->showDiagrams();
    DiagramsForm* form = diagrams();
    ASSERT_NE(form, nullptr);
    QTemporaryDir directory;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        form->pages()->setCurrentIndex(page);
        // The PNG name is given bare and the file is then looked for with ".png" added, so the
        // save has to append the extension; the SVG name already has its own.
        const QString png = directory.filePath(QString("page%1").arg(page));  // no extension
        const QString svg = directory.filePath(QString("page%1.svg").arg(page));
        // Answers are used in order, one per dialog, so the PNG save must come before the SVG
        // save.
        dialogs.saveNames = {png, svg};
        ASSERT_TRUE(form->saveCurrentAsPng());
        ASSERT_TRUE(form->saveCurrentAsSvg());
        // Loading the file back proves that it decodes as an image, not merely that a file exists.
        const QImage image(png + ".png");
        EXPECT_FALSE(image.isNull());
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("<svg"));
    }
    // A file that cannot be written is reported, and a cancelled dialog writes nothing.
    dialogs.saveNames = {directory.filePath("missing/folder/picture.png")};
    EXPECT_FALSE(form->saveCurrentAsPng());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Не удалось записать файл"));
    EXPECT_FALSE(form->saveCurrentAsSvg());
    EXPECT_EQ(dialogs.errors.size(), 1);
    // A device that takes no byte (a full disk): written in place, the short write an error.
    if (QFileInfo::exists("/dev/full")) {
        for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
            // save() returns an empty optional on success and the message to show on failure.
            const auto error = form->hsView()->save("/dev/full", format);
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(error->contains("нет места на устройстве")) << error->toStdString();
        }
    }
}

TEST_F(ChartsWindowTest, CancelledSweepLeavesTheWindowUsable) {
    window->loadExample(1);
    SweepCommand& command = *window->sweepCommand();
    QSignalSpy finished(&command, &SweepCommand::finished);
    std::vector<OperatingMode> modes;
    for (int i = 0; i < 400; ++i) modes.push_back({0.3 + 0.002 * i, std::nullopt});
    ASSERT_TRUE(command.start(modes, 1));
    EXPECT_FALSE(command.start(modes, 1));  // one sweep at a time
    ASSERT_NE(command.progress(), nullptr);
    auto* cancelButton = command.progress()->findChild<QPushButton*>();
    ASSERT_NE(cancelButton, nullptr);
    EXPECT_EQ(cancelButton->text(), "Отмена");
    cancelButton->click();  // the user's cancel button
    ASSERT_TRUE(finished.wait(20000));

    const SweepResult& result = window->document().lastSweep()->result;
    EXPECT_TRUE(result.cancelled);
    ASSERT_EQ(result.modes.size(), modes.size());
    EXPECT_FALSE(result.modes.back().ran);
    EXPECT_EQ(command.progress(), nullptr);
    ASSERT_NE(command.form(), nullptr);
    EXPECT_FALSE(command.form()->failures()->isHidden());
    // Said once, with the number of modes left.
    ASSERT_EQ(command.form()->failures()->count(), 1);
    EXPECT_TRUE(command.form()->failures()->item(0)->text().startsWith("Не рассчитано режимов: "));
    EXPECT_TRUE(command.form()->failures()->item(0)->text().contains("отменён"));
    // Above every page, not at the end of a list: the charts and the table hold only what ran.
    const size_t ran = static_cast<size_t>(std::count_if(
        result.modes.begin(), result.modes.end(), [](const ModeResult& m) { return m.ran; }));
    const QString notice = command.form()->noticeBar()->text();
    EXPECT_FALSE(command.form()->noticeBar()->isHidden());
    EXPECT_TRUE(notice.startsWith(
        "Характеристики не полны: рассчитано режимов: " + QString::number(ran) + " из 400"))
        << notice.toStdString();
    EXPECT_FALSE(command.form()->view(0)->isFaded()) << "a cancelled sweep is not a stale one";
    EXPECT_LE(command.form()->table()->model()->rowCount(), static_cast<int>(ran) + 1);

    // The window still works: a calculation, and a new sweep that runs to the end.
    EXPECT_TRUE(window->isEnabled());
    window->calculate();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(window->diagramsAction->isEnabled());
    const std::vector<OperatingMode> few = {
        {0.5, std::nullopt}, {0.0, std::nullopt}, {1.0, std::nullopt}};
    ASSERT_TRUE(command.start(few, 2));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(window->document().lastSweep()->result.cancelled);
    const auto& charts = command.form()->charts();
    ASSERT_TRUE(charts);
    ASSERT_EQ(charts->failures.size(), 1u);  // the mode without flow
    EXPECT_NE(charts->failures[0].find("G/G0 = 0, n = 50: "), std::string::npos);
    EXPECT_TRUE(command.form()->view(0)->hasPicture());
}

// The characteristics of several n read by family: the list picks one, and a chart then holds
// that family's curves alone; the stages' chart never mixes families. A stage that takes power
// (the inlet held, G/G0 0,3: stage 6) is marked doubtful on it, and the warning says why its
// efficiency and its power disagree.
TEST_F(ChartsWindowTest, FamiliesArePickedAndADrivenStageIsDoubtful) {
    window->loadExample(1);
    SweepCommand& command = *window->sweepCommand();
    QSignalSpy finished(&command, &SweepCommand::finished);
    ASSERT_TRUE(
        command.start(sweepModes(std::vector<double>{0.3, 0.6}, std::vector<double>{45, 50}), 2,
                      HeldState::Inlet));
    ASSERT_TRUE(finished.wait(20000));
    SweepForm* form = command.form();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->family()->isHidden());
    EXPECT_EQ(form->family()->count(), 3);
    EXPECT_EQ(form->family()->itemText(0), "все семейства");
    EXPECT_EQ(form->family()->currentIndex(), 0) << "two families fit on one chart";
    const auto& charts = *form->charts();
    EXPECT_EQ(charts.stageEfficiency.title, "КПДoi ступеней (n = 50)");
    const ChartSeries* doubtful = nullptr;
    for (const ChartSeries& series : charts.stageEfficiency.series) {
        if (series.marker == MarkerShape::Square) doubtful = &series;
    }
    ASSERT_NE(doubtful, nullptr);
    EXPECT_EQ(doubtful->x.front(), 0.3);
    form->family()->setCurrentIndex(1);
    EXPECT_TRUE(form->view(0)->hasPicture());

    const auto& modes = window->document().lastSweep()->result.modes;
    const auto lowest = std::find_if(modes.begin(), modes.end(), [](const ModeResult& m) {
        return m.mode.flowRatio == 0.3 && m.mode.speed == 50.0;
    });
    ASSERT_NE(lowest, modes.end());
    ASSERT_TRUE(lowest->cylinder);
    const std::vector<ResultWarning> warnings = checkResults(*lowest->cylinder, ',');
    const bool explained =
        std::any_of(warnings.begin(), warnings.end(), [](const ResultWarning& w) {
            return w.message.find("вентиляционном режиме") != std::string::npos &&
                   w.message.find("КПДoi = 0,11") != std::string::npos &&
                   w.message.find("по потерям ступени") != std::string::npos;
        });
    EXPECT_TRUE(explained);

    // Eleven speeds: more curves than colours, one family at a time, the base mode's first.
    std::vector<double> speeds;
    for (int n = 40; n <= 60; n += 2) speeds.push_back(n);
    ASSERT_TRUE(command.start(sweepModes(std::vector<double>{0.6, 0.8}, speeds), 2));
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(form->family()->count(), 12);
    EXPECT_EQ(form->family()->currentText(), "n = 50");
}

TEST(SweepDialog, RefusesABadRangeAndGivesTheModesOfAGoodOne) {
    SweepDialog dialog(50);
    dialog.flowStep->setValue(0);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.problem->isHidden());
    EXPECT_TRUE(dialog.problem->text().startsWith("G/G0"));

    dialog.flowFrom->setValue(0.5);
    dialog.flowTo->setValue(1.0);
    dialog.flowStep->setValue(0.25);
    dialog.speedRange->setChecked(true);
    dialog.speedFrom->setValue(45);
    dialog.speedTo->setValue(55);
    dialog.speedStep->setValue(5);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.modes().size(), 9u);
    EXPECT_EQ(dialog.modes()[0].speed, 45.0);
    EXPECT_EQ(dialog.modes()[8].flowRatio, 1.0);
    EXPECT_EQ(dialog.held(), HeldState::Inlet);  // the inlet state held unless told otherwise
}

// The modes are the decimal values typed: 0.6 and 0.9, not their neighbours that 0.3 + 3 * 0.1
// and 0.3 + 6 * 0.1 make in binary arithmetic.
TEST(SweepDialog, RangeValuesAreTheDecimalsTyped) {
    SweepDialog dialog(50, 0.034);
    dialog.flowFrom->setValue(0.3);
    dialog.flowTo->setValue(1.2);
    dialog.flowStep->setValue(0.1);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    std::vector<double> flows;
    for (const OperatingMode& mode : dialog.modes()) flows.push_back(mode.flowRatio);
    EXPECT_EQ(flows, (std::vector<double>{0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2}));
}

TEST(SweepDialog, ExitPressureRangeAndTheGivenIk) {
    SweepDialog dialog(50, 0.034);
    EXPECT_TRUE(dialog.holdInlet->isChecked());
    EXPECT_FALSE(dialog.pressureFrom->isEnabled());
    dialog.holdExit->setChecked(true);
    dialog.flowFrom->setValue(0.6);
    dialog.flowTo->setValue(0.6);
    dialog.pressureRange->setChecked(true);
    EXPECT_TRUE(dialog.pressureFrom->isEnabled());
    dialog.pressureFrom->setValue(0.03);
    dialog.pressureTo->setValue(0.05);
    dialog.pressureStep->setValue(0.01);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.held(), HeldState::Exit);
    ASSERT_EQ(dialog.modes().size(), 3u);
    EXPECT_EQ(dialog.modes()[2].exitPressure, 0.05);
    EXPECT_FALSE(dialog.modes()[2].speed);
}

// The window's sweep holds the inlet state: its pages show the swallowing line and the table of
// the modes, whose CSV carries the sweep's numbers whole.
TEST_F(ChartsWindowTest, SweepPagesHoldTheSwallowingLineAndTheTable) {
    window->loadExample(1);
    SweepCommand& command = *window->sweepCommand();
    QSignalSpy finished(&command, &SweepCommand::finished);
    const std::vector<OperatingMode> modes = {{0.4}, {0.6}, {0.8}};
    ASSERT_TRUE(command.start(modes, 2));
    ASSERT_TRUE(finished.wait(60000));
    SweepForm* form = command.form();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->pages()->count(), 7);
    EXPECT_EQ(form->pages()->tabText(3), "Пропускная способность");
    EXPECT_EQ(form->pages()->tabText(4), "p0 ступеней");
    EXPECT_EQ(form->pages()->tabText(6), "Таблица");
    EXPECT_EQ(window->document().lastSweep()->result.held, HeldState::Inlet);
    EXPECT_EQ(form->table()->model()->rowCount(), 3);  // three modes, one the base mode
    EXPECT_EQ(form->table()->model()->headerData(4, Qt::Horizontal).toString(), "ik, кДж/кг");

    QTemporaryDir folder;
    dialogs.saveNames = {folder.filePath("modes.csv"), folder.filePath("modes")};
    ASSERT_TRUE(form->saveTable());
    QFile file(folder.filePath("modes.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SweepResult& sweep = window->document().lastSweep()->result;
    EXPECT_EQ(file.readAll().toStdString(), sweepCsv(sweep, sweepStageCount(sweep), ','));
    // A name without ".csv" is a workbook's: the same table, its numbers numbers.
    ASSERT_TRUE(form->saveTable());
    QFile workbook(folder.filePath("modes.xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    const xlsx::SheetRead read = xlsx::readFirstSheet(workbook.readAll().toStdString());
    ASSERT_FALSE(read.error) << *read.error;
    ASSERT_EQ(read.rows.size(), 4u);  // the heading and the three modes
    EXPECT_EQ(read.rows[0].cells[0].text, "Режим");
    EXPECT_EQ(read.rows[2].cells[0].text, "2 (исходный)");
    EXPECT_EQ(read.rows[1].cells[9].number, sweep.modes[0].totals->internalEfficiency);
    form->pages()->setCurrentIndex(6);  // the table
    EXPECT_FALSE(form->findChild<QPushButton*>("SavePng")->isEnabled());

    // The sweep belongs to the input it ran on: an edit marks it, and its table is not saved.
    window->inputPage()->fieldEdit(InputField::Pk)->setText("0,04");
    EXPECT_FALSE(form->noticeBar()->isHidden());
    dialogs.saveNames = {folder.filePath("stale")};
    EXPECT_FALSE(form->saveTable());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("stale.csv")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("stale.xlsx")));
}

// ---- the characteristics dialog's choices and numbers -------------------------------------------

class RememberedChoicesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // QSettings cannot be copied; returning it by value works because the object is constructed
    // directly in the caller's variable.
    QSettings settings() const {
        return QSettings(folder.filePath("offdesign.conf"), QSettings::IniFormat);
    }
    QTemporaryDir folder;
};

TEST_F(RememberedChoicesTest, AcceptedChoicesComeBackForTheSameDataSet) {
    QSettings kept = settings();
    {
        SweepDialog dialog(50, 0.034, &kept);
        dialog.holdExit->setChecked(true);
        dialog.exact->setChecked(true);
        dialog.flowFrom->setValue(0.5);
        dialog.flowTo->setValue(0.9);
        dialog.flowStep->setValue(0.2);
        dialog.speedRange->setChecked(true);
        dialog.speedFrom->setValue(48);
        dialog.speedTo->setValue(52);
        dialog.speedStep->setValue(2);
        dialog.pressureFrom->setValue(0.02);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    QSettings reread = settings();
    SweepDialog again(50, 0.034, &reread);
    EXPECT_TRUE(again.holdExit->isChecked());
    EXPECT_TRUE(again.exact->isChecked());
    EXPECT_DOUBLE_EQ(again.flowFrom->value(), 0.5);
    EXPECT_DOUBLE_EQ(again.flowTo->value(), 0.9);
    EXPECT_DOUBLE_EQ(again.flowStep->value(), 0.2);
    EXPECT_TRUE(again.speedRange->isChecked());
    EXPECT_TRUE(again.speedFrom->isEnabled());
    EXPECT_DOUBLE_EQ(again.speedFrom->value(), 48);
    EXPECT_DOUBLE_EQ(again.speedStep->value(), 2);
    EXPECT_FALSE(again.pressureRange->isChecked());
    EXPECT_DOUBLE_EQ(again.pressureFrom->value(), 0.02);

    // Another data set keeps the choices but gets n and Pk ranges around its own n and Pk.
    SweepDialog other(84.3, 1.4, &reread);
    EXPECT_TRUE(other.holdExit->isChecked());
    EXPECT_TRUE(other.speedRange->isChecked());
    EXPECT_DOUBLE_EQ(other.speedFrom->value(), std::round(84.3 * 0.9 * 1000) / 1000);
    EXPECT_DOUBLE_EQ(other.pressureFrom->value(), 0.7);
    EXPECT_DOUBLE_EQ(other.flowFrom->value(), 0.5);

    // A refused range is not remembered; a dialog without settings starts from its defaults.
    QSettings third = settings();
    SweepDialog refused(50, 0.034, &third);
    refused.holdInlet->setChecked(true);
    refused.flowStep->setValue(0);
    refused.accept();
    EXPECT_NE(refused.result(), QDialog::Accepted);
    EXPECT_TRUE(SweepDialog(50, 0.034, &third).holdExit->isChecked());
    EXPECT_TRUE(SweepDialog(50, 0.034).holdInlet->isChecked());
}

// On a Russian desktop the boxes show decimal commas and take a typed point or comma alike.
TEST(SweepDialog, SpinBoxesTakeEitherSeparatorInTheUsersLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    {
        SweepDialog dialog(50, 0.034);
        struct Typed {
            QDoubleSpinBox* box;
            const char* text;
            double value;
        };
        for (const Typed& typed :
             {Typed{dialog.flowStep, "0.001", 0.001}, Typed{dialog.flowFrom, "0,25", 0.25},
              Typed{dialog.pressureStep, "0.0125", 0.0125}, Typed{dialog.speedTo, "1000", 1000}}) {
            SCOPED_TRACE(typed.text);
            typed.box->setEnabled(true);
            typed.box->selectAll();
            QTest::keyClicks(typed.box, typed.text);
            typed.box->interpretText();
            EXPECT_DOUBLE_EQ(typed.box->value(), typed.value);
        }
        EXPECT_EQ(dialog.flowStep->text(), "0,001");
        EXPECT_EQ(dialog.pressureStep->text(), "0,0125");
        EXPECT_EQ(dialog.speedTo->text(), "1000,000");
    }
    QLocale::setDefault(previous);
}

// The progress box is wide enough for its title, which window managers otherwise cut.
TEST_F(ChartsWindowTest, ProgressBoxIsWideEnoughForItsTitle) {
    window->loadExample(1);
    SweepCommand& command = *window->sweepCommand();
    QSignalSpy finished(&command, &SweepCommand::finished);
    ASSERT_TRUE(command.start({{0.5}}, 1));
    ASSERT_NE(command.progress(), nullptr);
    QFont bold = command.progress()->font();
    bold.setBold(true);
    EXPECT_GT(command.progress()->minimumWidth(),
              QFontMetrics(bold).horizontalAdvance(command.progress()->windowTitle()) + 100);
    ASSERT_TRUE(finished.wait(60000));
}

// ---- the print preview's zoom box
// -----------------------------------------------------------------

TEST(PrintPreviewZoom, WritesAndReadsTheUsersDecimalSeparator) {
    // One decimal at most, and none for a whole number: 80.84 becomes 80,8 and 1600 stays 1600.
    EXPECT_EQ(zoomText(80.84, QLocale(QLocale::Russian, QLocale::Russia)), "80,8%");
    EXPECT_EQ(zoomText(1600, QLocale(QLocale::Russian, QLocale::Russia)), "1600%");
    EXPECT_EQ(zoomText(12.5, QLocale::c()), "12.5%");
    // Reading is more lenient than writing: blanks, either separator and a missing percent sign
    // are accepted, while text that is no number gives an empty optional.
    EXPECT_EQ(zoomPercent(" 90,5 % "), 90.5);
    EXPECT_EQ(zoomPercent("90.5"), 90.5);
    EXPECT_FALSE(zoomPercent("девяносто"));

    // Declared before the preview, which keeps a pointer to it, and so destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    // The preview gets its pages by emitting this signal; the handler draws a single page.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [](QPrinter* target) {
        QPainter painter(target);
        painter.drawText(100, 100, "страница");
    });
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    localizePreviewZoom(preview, russian);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    auto* zoom = preview.findChild<QComboBox*>();
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(zoom->itemText(0), "12,5%");
    // Qt writes the factor after every change of the preview: it shows with a comma.
    view->updatePreview();
    // Lets events queued by the update run before the text is read.
    QApplication::processEvents();
    EXPECT_FALSE(zoom->lineEdit()->text().contains('.')) << zoom->lineEdit()->text().toStdString();
    // The text has one decimal, so it may differ from the true factor by up to 0.05 percent
    // points: 80.84 is shown as 80,8.
    EXPECT_NEAR(*zoomPercent(zoom->lineEdit()->text()), view->zoomFactor() * 100, 0.05);

    for (const char* typed : {"90.5", "90,5%"}) {
        zoom->lineEdit()->clear();
        QTest::keyClicks(zoom->lineEdit(), typed);
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        // The view's factor is a fraction where the box shows percent, so 90.5 becomes 0.905.
        EXPECT_NEAR(view->zoomFactor(), 0.905, 1e-9) << typed;
        EXPECT_EQ(zoom->lineEdit()->text(), "90,5%");
    }
    const int hundred = zoom->findText("100%");
    ASSERT_GE(hundred, 0);
    // Setting the current index from code does not emit activated, which is the signal of a user's
    // choice, so the test emits it itself.
    emit zoom->activated(hundred);  // chosen from the list
    EXPECT_NEAR(view->zoomFactor(), 1.0, 1e-9);
    preview.close();
}

}  // namespace
}  // namespace offdesign
