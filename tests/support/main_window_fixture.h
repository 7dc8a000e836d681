#pragma once
// A main window on Qt's offscreen platform, driven through scripted dialogs, and the short names
// window tests reach its parts by.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/window/frozen_table_view.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/results_page.h"
#include "app/window/sheet_model.h"
#include "input/input_field_id.h"
#include "tests/support/scripted_dialogs.h"

namespace offdesign::test {

// The close prompt's save command, counted; the save itself is the window's own.
class CountingWindow final : public MainWindow {
  public:
    using MainWindow::MainWindow;
    int saveRuns = 0;
    bool saveInput() override {
        ++saveRuns;
        return MainWindow::saveInput();
    }
};

inline QLocale commaLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { open(commaLocale()); }

    void TearDown() override {
        if (window) {
            dialogs.answers = {UserDialogs::Answer::No};
            window->close();
        }
        QGuiApplication::clipboard()->clear();
    }

    void open(const QLocale& locale) {
        window = std::make_unique<CountingWindow>(dialogs, locale);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void activate() {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit* field(InputField f) const { return window->inputPage()->fieldEdit(f); }
    FrozenTableView* stageTable() const { return window->inputPage()->stageTable(); }
    FrozenTableView* mainGrid() const { return window->mainResultsPage()->grid(); }
    FrozenTableView* additionalGrid() const { return window->additionalResultsPage()->grid(); }

    QString heading(FrozenTableView* grid, int column) const {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    // The text of a stage table cell (sheet row 1..20), as the grid shows it.
    QString cell(int column, int row) const {
        return stageTable()->model()->index(row - 1, column).data().toString();
    }
    // Types into a stage table cell as the cell editor does when it closes.
    void typeCell(int column, int row, const QString& text) {
        SheetModel* model = window->inputPage()->stageModel();
        ASSERT_TRUE(model->setData(model->index(row - 1, column), text));
    }

    void expectStageColumns(int stageCount) {
        for (FrozenTableView* grid : {stageTable(), mainGrid(), additionalGrid()}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            ASSERT_EQ(grid->model()->columnCount(), stageCount + 4);
            for (int k = 0; k < stageCount; ++k) {
                EXPECT_EQ(heading(grid, 4 + k), QString::number(stageCount - k));
            }
        }
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<CountingWindow> window;
};

}  // namespace offdesign::test
