// The main window's dialogs: the About box and panel, the help page, the font dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <ostream>

#include "app/window/about_dialog.h"
#include "app/window/application_font.h"
#include "app/window/help_browser.h"
#include "app/window/help_page.h"
#include "app/window/hint_dialog.h"
#include "app/window/program_texts.h"
#include "input/input_field.h"
#include "input/stage_row.h"
#include "tests/support/main_window_fixture.h"

namespace offdesign {
namespace {

using test::commaLocale;
using test::MainWindowTest;

// The dialog is hidden by its button, not destroyed: aboutDialog() is used again after the click,
// and the third trigger shows it once more.
TEST_F(MainWindowTest, AboutShownTwiceIsOneWindowInFront) {
    window->aboutAction->trigger();
    window->aboutAction->trigger();
    int aboutBoxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // topLevelWidgets() lists the windows of the whole application, hidden ones and other
        // types among them, so both the cast and the visibility check are needed to count only the
        // About boxes on screen.
        if (qobject_cast<AboutDialog*>(w) != nullptr && w->isVisible()) ++aboutBoxes;
    }
    EXPECT_EQ(aboutBoxes, 1);
    EXPECT_TRUE(window->aboutDialog()->isVisible());
    EXPECT_FALSE(window->aboutDialog()->isModal());
    EXPECT_EQ(window->aboutDialog()->windowTitle(), "О программе");
    window->aboutDialog()->agreeButton->click();
    EXPECT_FALSE(window->aboutDialog()->isVisible());
    window->aboutAction->trigger();
    EXPECT_TRUE(window->aboutDialog()->isVisible());

    // The hint dialog follows the same cycle of two triggers, one visible dialog and a button that
    // hides it.
    window->hintAction->trigger();
    window->hintAction->trigger();
    EXPECT_TRUE(window->hintDialog()->isVisible());
    EXPECT_EQ(window->hintDialog()->windowTitle(), "Подсказочка");
    window->hintDialog()->thanksButton->click();
    EXPECT_FALSE(window->hintDialog()->isVisible());
}

// Removing the panel must not take the About box with it: the menu command still has to show the
// dialog afterwards.
TEST_F(MainWindowTest, AgreeRemovesThePanelForGood) {
    window->inputPage()->showAboutPanel();
    ASSERT_NE(window->findChild<QGroupBox*>("aboutPanel"), nullptr);
    EXPECT_EQ(window->inputPage()->agreeButton()->text(), "Согласен");
    window->inputPage()->agreeButton()->click();
    // An object given to deleteLater() goes only when its event is delivered, and the test body
    // does not return to the event loop. Delivering the deferred deletions here lets the next two
    // checks see the panel gone both from the window's children and from the page's own accessor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<QGroupBox*>("aboutPanel"), nullptr);
    EXPECT_EQ(window->inputPage()->aboutPanel(), nullptr);
    window->aboutAction->trigger();
    EXPECT_TRUE(window->aboutDialog()->isVisible());
}

// The panel at start is a setting, off unless the About box's check box turned it on.
TEST_F(MainWindowTest, AboutPanelAtStartFollowsTheSetting) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file of the test's own in a temporary folder, empty at first, so the checks below see the
    // default and not what some earlier run stored.
    QSettings settings(folder.filePath("offdesign.conf"), QSettings::IniFormat);
    window->applyStartupSettings(settings);
    EXPECT_EQ(window->inputPage()->aboutPanel(), nullptr);
    EXPECT_FALSE(window->aboutDialog()->showAtStart->isChecked());

    // The click alone must store the choice: the value is read back from the same settings object
    // without closing the dialog or the window.
    window->aboutDialog()->showAtStart->click();
    EXPECT_TRUE(settings.value("window/aboutPanelAtStart").toBool());

    // A second window over the same settings stands for the next start of the program. It gets its
    // own scripted dialogs, so its answers and records do not mix with the fixture's.
    ScriptedDialogs otherDialogs;
    MainWindow next(otherDialogs, commaLocale());
    next.applyStartupSettings(settings);
    ASSERT_NE(next.inputPage()->aboutPanel(), nullptr);
    EXPECT_EQ(next.inputPage()->aboutPanel()->title(), "О программе");
    EXPECT_TRUE(next.aboutDialog()->showAtStart->isChecked());
    // The box is checked now, so this click clears it and must write false over the stored true.
    next.aboutDialog()->showAtStart->click();
    EXPECT_FALSE(settings.value("window/aboutPanelAtStart").toBool());
}

// ---- help -------------------------------------------------------------------------------------

TEST_F(MainWindowTest, F1OpensTheHelpPageOnce) {
    // A window's shortcut is matched only while that window is active, so the window is activated
    // before the key is sent.
    activate();
    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpBrowser* help = window->helpBrowser();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Справка — offdesign");
    window->helpAction->trigger();
    // The menu command after F1 must bring back the same browser. A second one would be a second
    // child here, even if only one of them were visible.
    EXPECT_EQ(window->findChildren<HelpBrowser*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
}

// Every field and every stage row has its meaning, unit and typical values on the page, and the
// page names the installed examples; no marker of the page's template is left.
TEST_F(MainWindowTest, HelpPageDescribesEveryFieldAndRow) {
    window->helpAction->trigger();
    const QString page = window->helpBrowser()->browser()->toPlainText();
    // Looks a text up by its length, since a string_view need not end in a zero. An empty text is
    // found in any page, so this check alone never notices a missing one; that is why some texts
    // are also tested for emptiness below.
    const auto has = [&page](std::string_view s) {
        return page.contains(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    };
    for (const InputFieldInfo& info : kInputFields) {
        SCOPED_TRACE(std::string(info.caption));
        EXPECT_TRUE(has(info.caption));
        EXPECT_TRUE(has(fieldHelp(info.id).meaning));
        EXPECT_TRUE(has(info.symbol));
        EXPECT_TRUE(has(info.unit));
        EXPECT_TRUE(has(fieldHelp(info.id).typical));
        // A field with a header text may go without typical values; the others must have some,
        // because has() passes on an empty string.
        if (info.headerText == nullptr) {
            EXPECT_FALSE(fieldHelp(info.id).typical.empty());
        }
    }
    for (const StageRowInfo& info : kStageRows) {
        SCOPED_TRACE(std::string(info.symbol));
        EXPECT_TRUE(has(info.name));
        EXPECT_FALSE(stageRowHelp(info.id).typical.empty());
        EXPECT_TRUE(has(stageRowHelp(info.id).meaning));
        EXPECT_TRUE(has(stageRowHelp(info.id).typical));
        // Every row with a bound says it, a coefficient's with its number.
        if (info.bound != ValueBound::None) {
            // The requirement is built with a decimal comma, as the page writes its numbers, and
            // must stand right after the row's symbol and the fixed words; a bound listed under
            // another row's symbol would not match.
            const std::string requirement = rowRequirement(info, ',');
            EXPECT_FALSE(requirement.empty());
            EXPECT_TRUE(has(std::string(info.symbol) + " каждой ступени: " + requirement));
        }
    }
    EXPECT_FALSE(page.contains(": \n")) << "a condition left empty";
    for (const char* part : {"example-1.iqx", "example-2.iqx", "ik подбирается", "ik задано",
                             "Сохранить изменения?", "*.rpd", "F1"}) {
        EXPECT_TRUE(page.contains(part)) << part;
    }
    // The check covers the whole page, so the help text itself cannot use this character either,
    // for instance in a mail address.
    EXPECT_FALSE(page.contains('@'));
}

// Confirming the font dialog untouched must change nothing: it starts from the font the pages
// show, under an installed family, in regular style.
TEST_F(MainWindowTest, FontDialogStartsFromTheFontThePagesShow) {
    // No font is queued in the scripted dialogs, so this run counts as cancelled; it only records
    // the font that the dialog was started from.
    window->fontAction->trigger();
    ASSERT_EQ(dialogs.fontDialogsStartedFrom.size(), 1);
    const QFont initial = dialogs.fontDialogsStartedFrom[0];
    const QFontInfo shown(field(InputField::Pk)->font());
    // QFont::family() is the family asked for, while QFontInfo gives the one really used after
    // font matching. The dialog has to start from the latter, because a family that is not
    // installed could not be preselected in its list.
    EXPECT_TRUE(QFontDatabase::families().contains(initial.family()))
        << initial.family().toStdString();
    EXPECT_EQ(initial.family(), shown.family());
    EXPECT_EQ(initial.pointSize(), kDesignFontPointSize);
    EXPECT_FALSE(initial.bold());
    EXPECT_FALSE(initial.italic());
    // The dialog preselects by style name: it must name an upright style of normal weight.
    EXPECT_EQ(QFontInfo(initial).style(), QFont::StyleNormal);
    EXPECT_EQ(QFontInfo(initial).weight(), QFont::Normal);

    // The starting font is handed back as the answer, which is what confirming the dialog
    // untouched amounts to. Family, weight and size must come out as they were.
    dialogs.fonts = {initial};
    window->fontAction->trigger();
    EXPECT_EQ(QFontInfo(field(InputField::Pk)->font()).family(), shown.family());
    EXPECT_EQ(QFontInfo(stageTable()->font()).family(), shown.family());
    EXPECT_FALSE(stageTable()->font().bold());
    EXPECT_EQ(stageTable()->font().pointSize(), kDesignFontPointSize);
}

TEST_F(MainWindowTest, FontDialogChangesTheGridOnlyWhenConfirmed) {
    const QFont gridFont = stageTable()->font();
    window->fontAction->trigger();  // cancelled
    EXPECT_EQ(stageTable()->font(), gridFont);
    EXPECT_EQ(window->inputPage()->font().family(), designFont().family());
    EXPECT_EQ(window->inputPage()->font().pointSize(), kDesignFontPointSize);

    QFont chosen(kDesignFontFamily, 14);
    chosen.setBold(true);
    // One queued font answers one dialog: it is used up by the next trigger, and the one after
    // that finds the queue empty and is cancelled.
    dialogs.fonts = {chosen};
    window->fontAction->trigger();
    EXPECT_EQ(stageTable()->font().pointSize(), 14);
    EXPECT_EQ(mainGrid()->font().pointSize(), 14);
    EXPECT_EQ(field(InputField::Pk)->font().pointSize(), 14);
    // The chosen font belongs to the pages' contents; the captions on the tabs keep their own
    // size.
    EXPECT_NE(window->pages()->tabBar()->font().pointSize(), 14);
    // The rows have to grow with the font, or the taller text would be cut off in cells sized for
    // the design font.
    EXPECT_GE(stageTable()->rowHeight(0), QFontMetrics(chosen).height());

    window->fontAction->trigger();  // cancelled: the pages take the last confirmed font again
    EXPECT_EQ(window->additionalResultsPage()->font().pointSize(), 14);
    EXPECT_EQ(stageTable()->font().pointSize(), 14);
}

}  // namespace
}  // namespace offdesign
