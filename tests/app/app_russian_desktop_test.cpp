// The window as our users run it: the Russian locale is the C library's locale (as QApplication
// makes it on a Russian desktop) and the window writes decimal commas. Example 1 calculated in
// the window must show exactly the texts that the command-line tool gives for it.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <clocale>
#include <memory>

#include "app/window/frozen_table_view.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/results_page.h"
#include "tests/support/scripted_dialogs.h"

namespace offdesign {
namespace {

class RussianDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* set = std::setlocale(LC_ALL, "ru_RU.UTF-8");
        ASSERT_NE(set, nullptr) << "ru_RU.UTF-8 is missing; scripts/install-deps.sh makes it";
        ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
        window = std::make_unique<MainWindow>(dialogs, QLocale(QLocale::Russian, QLocale::Russia));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        dialogs.answers = {UserDialogs::Answer::No};
        if (window) window->close();
        std::setlocale(LC_ALL, "C");
    }

    // The command-line tool's JSON of example 1 with decimal commas, run in the same locale.
    static QJsonObject cliResults() {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANG", "ru_RU.UTF-8");
        environment.insert("LC_ALL", "ru_RU.UTF-8");
        cli.setProcessEnvironment(environment);
        cli.start(OFFDESIGN_CLI_PATH,
                  {"calc", "--example", "1", "--format", "json", "--decimal-comma"});
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    }

    static QString gridText(FrozenTableView* grid, int row, int column) {
        return grid->model()->index(row - 1, column).data().toString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(RussianDesktopTest, Example1CalculatesToTheTextsOfTheCommandLineTool) {
    window->example1Action->trigger();
    EXPECT_EQ(window->inputPage()->fieldEdit(InputField::Pk)->text(), "0,034");
    window->calculateAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    const QJsonObject results = cliResults();
    ASSERT_EQ(results["stages"].toInt(), 6);
    const QJsonArray columns = results["columns"].toArray();
    ASSERT_EQ(columns.size(), 6);
    int commas = 0;
    for (const QJsonValue& value : columns) {
        const QJsonObject column = value.toObject();
        const int gridColumn = column["column"].toInt();
        const struct {
            FrozenTableView* grid;
            const char* key;
        } sheets[] = {{window->mainResultsPage()->grid(), "main_text"},
                      {window->additionalResultsPage()->grid(), "additional_text"}};
        for (const auto& sheet : sheets) {
            const QJsonArray texts = column[sheet.key].toArray();
            ASSERT_FALSE(texts.isEmpty()) << sheet.key;
            for (int row = 1; row <= texts.size(); ++row) {
                const QString expected = texts[row - 1].toString();
                EXPECT_EQ(gridText(sheet.grid, row, gridColumn), expected)
                    << sheet.key << " row " << row << " column " << gridColumn;
                commas += expected.contains(',') ? 1 : 0;
            }
        }
    }
    EXPECT_GT(commas, 6 * 50);  // the texts carry the user's decimal comma
}

}  // namespace
}  // namespace offdesign
