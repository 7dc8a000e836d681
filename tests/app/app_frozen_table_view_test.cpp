// The grid with fixed columns scrolls sideways by whole stage columns however it is scrolled: a
// touchpad's small pixel steps add up to whole columns instead of snapping back, and a wheel's
// notch moves as many columns as the scroll bar's steps it stands for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/support/main_window_fixture.h"

namespace offdesign {
namespace {

class SidewaysScrollTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        field(InputField::Z)->setText("30");
        window->resize(1400, 1100);
        grid = stageTable();
        QApplication::processEvents();
        bar = grid->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 10 * grid->columnWidth(4));
    }

    // One wheel event over `surface` (the sheet's or the fixed columns' viewport).
    void wheel(QWidget* surface, QPoint pixels, QPoint angle, Qt::ScrollPhase phase) {
        const QPoint at = surface->rect().center();
        QWheelEvent event(at, surface->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          phase, false, Qt::MouseEventSynthesizedBySystem);
        QApplication::sendEvent(surface, &event);
        QApplication::processEvents();
    }

    // The first stage column in view begins right at the fixed columns' edge.
    void expectWholeColumns(const std::string& when) {
        const int edge = grid->frozenWidth();
        const int first = grid->columnAt(edge);
        ASSERT_GE(first, 4) << when;
        EXPECT_EQ(grid->columnViewportPosition(first), edge) << when;
    }

    FrozenTableView* grid = nullptr;
    QScrollBar* bar = nullptr;
};

TEST_F(SidewaysScrollTest, TouchpadPixelStepsAddUpToWholeColumns) {
    const int width = grid->columnWidth(4);
    for (QWidget* surface : {grid->viewport(), grid->frozenView()->viewport()}) {
        for (const int step : {5, 12, width / 2 + 1, 2 * width + 7}) {
            const std::string trace = "steps of " + std::to_string(step) + " px over " +
                                      surface->parent()->objectName().toStdString();
            SCOPED_TRACE(trace);
            bar->setValue(0);
            int scrolled = 0;
            for (int i = 0; i < 20; ++i) {
                wheel(surface, {-step, 0}, {-step, 0}, i == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate);
                scrolled += step;
                expectWholeColumns(trace + ", event " + std::to_string(i + 1));
                // Never more than half a column behind or ahead of the fingers, up to the end.
                EXPECT_LE(std::abs(bar->value() - std::min(scrolled, bar->maximum())), width / 2);
            }
            wheel(surface, {}, {}, Qt::ScrollEnd);
            // And back the same way.
            for (int i = 0; i < 20; ++i) {
                wheel(surface, {step, 0}, {step, 0}, i == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate);
                expectWholeColumns(trace + ", back, event " + std::to_string(i + 1));
            }
            EXPECT_EQ(bar->value(), 0);
        }
    }
}

TEST_F(SidewaysScrollTest, WheelNotchMovesTheScrollBarsStepsInWholeColumns) {
    bar->setValue(0);
    const int notch = QApplication::wheelScrollLines() * bar->singleStep();
    wheel(grid->viewport(), {}, {-120, 0}, Qt::NoScrollPhase);
    EXPECT_EQ(bar->value(), notch);
    expectWholeColumns("after a notch");
    wheel(grid->viewport(), {}, {120, 0}, Qt::NoScrollPhase);
    EXPECT_EQ(bar->value(), 0);
    // Upright, the wheel scrolls the rows as before.
    window->resize(900, 300);
    QApplication::processEvents();
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    wheel(grid->viewport(), {}, {0, -120}, Qt::NoScrollPhase);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bar->value(), 0);
}

// Whatever the width of the window, the far end is a column start: the last stage column shows
// whole beside the fixed columns, and the wheel gets there.
TEST_F(SidewaysScrollTest, FarEndIsReachedInWholeColumnsAtEveryWidth) {
    window->pages()->setCurrentIndex(1);
    FrozenTableView* results = mainGrid();
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->example1Action->trigger();
    QScrollBar* resultsBar = results->horizontalScrollBar();
    for (int width = 700; width <= 900; width += 9) {
        window->resize(width, 700);
        QApplication::processEvents();
        if (resultsBar->maximum() == 0) continue;
        const std::string trace = "window " + std::to_string(width) + " px wide";
        resultsBar->setValue(0);
        for (int notch = 0; notch < 4; ++notch) {
            wheel(results->viewport(), {}, {-120, 0}, Qt::NoScrollPhase);
        }
        EXPECT_EQ(resultsBar->value(), resultsBar->maximum()) << trace;
        const int edge = results->frozenWidth();
        const int first = results->columnAt(edge);
        EXPECT_EQ(results->columnViewportPosition(first), edge) << trace;
        const int last = results->model()->columnCount() - 1;
        EXPECT_LE(results->columnViewportPosition(last) + results->columnWidth(last),
                  results->viewport()->width())
            << trace;
    }
}

}  // namespace
}  // namespace offdesign
