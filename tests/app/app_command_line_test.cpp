// The window program's command line: what the arguments ask for; what the program prints and
// exits with before any window (run as a process of its own, with no display to open one on);
// and a file named on the command line, read into the window exactly as "Открыть" and "Импорт"
// read the same file, with the same error box for a bad one and a window that stays usable.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/window/command_line.h"
#include "app/window/display_check.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/program_icon.h"
#include "files/input_file_writer.h"
#include "input/examples.h"
#include "input/input_field.h"
#include "tests/support/scripted_dialogs.h"

namespace offdesign {
namespace {

using Request = CommandLine::Request;
using FileKind = CommandLine::FileKind;

// ---- what the arguments ask for ---------------------------------------------------------------

struct ParseCase {
    std::vector<const char*> arguments;  // after the program's name
    Request request;
    const char* file;      // for OpenWindow
    FileKind kind;         // for OpenWindow with a file
    const char* textPart;  // for the other requests: a part of the text to print
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    for (const char* argument : c.arguments) *os << '"' << argument << "\" ";
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ArgumentsGiveTheirRequest) {
    const ParseCase& c = GetParam();
    QStringList arguments{"offdesign"};
    for (const char* argument : c.arguments) arguments << QString::fromUtf8(argument);

    const CommandLine parsed = parseCommandLine(arguments);

    ASSERT_EQ(parsed.request, c.request) << parsed.text.toStdString();
    if (c.request == Request::OpenWindow) {
        EXPECT_EQ(parsed.file, QString::fromUtf8(c.file));
        if (!parsed.file.isEmpty()) {
            EXPECT_EQ(parsed.fileKind, c.kind);
        }
        EXPECT_TRUE(parsed.text.isEmpty());
        return;
    }
    EXPECT_TRUE(parsed.text.contains(QString::fromUtf8(c.textPart))) << parsed.text.toStdString();
    EXPECT_TRUE(parsed.text.endsWith('\n'));
    if (c.request == Request::Refuse) {
        EXPECT_TRUE(parsed.text.startsWith("offdesign: ")) << parsed.text.toStdString();
        EXPECT_TRUE(parsed.text.endsWith("Справка: offdesign --help\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseTest,
    ::testing::Values(
        ParseCase{{}, Request::OpenWindow, "", FileKind::InputData, ""},
        ParseCase{{"set.iqx"}, Request::OpenWindow, "set.iqx", FileKind::InputData, ""},
        ParseCase{{"/data/имя с пробелом.iqx"},
                  Request::OpenWindow,
                  "/data/имя с пробелом.iqx",
                  FileKind::InputData,
                  ""},
        ParseCase{
            {"--import", "d.rpd"}, Request::OpenWindow, "d.rpd", FileKind::DetailedCalculation, ""},
        ParseCase{
            {"--import=d.rpd"}, Request::OpenWindow, "d.rpd", FileKind::DetailedCalculation, ""},
        // As getopt does: the word after --import is its file, whatever it looks like.
        ParseCase{{"--import", "--help"},
                  Request::OpenWindow,
                  "--help",
                  FileKind::DetailedCalculation,
                  ""},
        ParseCase{{"--", "-set.iqx"}, Request::OpenWindow, "-set.iqx", FileKind::InputData, ""},
        ParseCase{{"-"}, Request::OpenWindow, "-", FileKind::InputData, ""},
        ParseCase{{"--help"}, Request::ShowHelp, "", FileKind::InputData, "Использование:"},
        ParseCase{{"-h"}, Request::ShowHelp, "", FileKind::InputData, "--import ФАЙЛ.rpd"},
        ParseCase{{"set.iqx", "--version"},
                  Request::ShowVersion,
                  "",
                  FileKind::InputData,
                  "offdesign " OFFDESIGN_VERSION "\n"},
        ParseCase{{"--bogus"},
                  Request::Refuse,
                  "",
                  FileKind::InputData,
                  "неизвестный параметр «--bogus»"},
        ParseCase{{"--bogus", "--help"}, Request::Refuse, "", FileKind::InputData, "«--bogus»"},
        ParseCase{{"-platform", "xcb"}, Request::Refuse, "", FileKind::InputData, "«-platform»"},
        ParseCase{{"--", "--help"}, Request::OpenWindow, "--help", FileKind::InputData, ""},
        ParseCase{{"--import"},
                  Request::Refuse,
                  "",
                  FileKind::InputData,
                  "после --import нужно имя файла детального расчёта"},
        ParseCase{{"a.iqx", "b.iqx"},
                  Request::Refuse,
                  "",
                  FileKind::InputData,
                  "лишний аргумент «b.iqx»: открыть можно только один файл"},
        ParseCase{{"a.iqx", "--import", "d.rpd"},
                  Request::Refuse,
                  "",
                  FileKind::InputData,
                  "лишний аргумент «d.rpd»"},
        ParseCase{{""}, Request::Refuse, "", FileKind::InputData, "пустое имя файла"},
        ParseCase{{"--import="}, Request::Refuse, "", FileKind::InputData, "пустое имя файла"}));

// ---- the program before any window ------------------------------------------------------------

struct ProgramCase {
    std::vector<const char*> arguments;
    int exitCode;
    const char* outputPart;  // on standard output; nullptr: nothing there
    const char* errorPart;   // on standard error; nullptr: nothing there
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    for (const char* argument : c.arguments) *os << '"' << argument << "\" ";
}

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {};

// No display and the X11 platform: a program that made its application object would fail.
TEST_P(ProgramTest, AnswersAndExitsWithoutAWindow) {
    const ProgramCase& c = GetParam();
    QStringList arguments;
    for (const char* argument : c.arguments) arguments << QString::fromUtf8(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(OFFDESIGN_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();

    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), c.exitCode) << errors.toStdString();
    if (c.outputPart) {
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.outputPart))) << output.toStdString();
    } else {
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    }
    if (c.errorPart) {
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.errorPart))) << errors.toStdString();
    } else {
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ProgramTest,
    ::testing::Values(ProgramCase{{"--help"}, 0, "offdesign --import ФАЙЛ.rpd", nullptr},
                      ProgramCase{{"--version"}, 0, "offdesign " OFFDESIGN_VERSION, nullptr},
                      ProgramCase{
                          {"--bogus"}, 2, nullptr, "offdesign: неизвестный параметр «--bogus»"},
                      ProgramCase{{"--import"}, 2, nullptr, "после --import нужно имя файла"},
                      ProgramCase{{"a.iqx", "b.iqx"}, 2, nullptr, "лишний аргумент «b.iqx»"}));

// ---- a named file read into the window --------------------------------------------------------

// A window driven by scripted dialogs, shown as the program shows it.
struct DrivenWindow {
    DrivenWindow() : window(std::make_unique<MainWindow>(dialogs)) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~DrivenWindow() {
        dialogs.answers = {UserDialogs::Answer::No};
        window->close();
    }

    // The header and flow-data texts, then every cell of the stage table.
    QStringList inputSheet() const {
        QStringList texts;
        for (const InputFieldInfo& info : kInputFields) {
            texts << window->inputPage()->fieldEdit(info.id)->text();
        }
        const TextGrid& stages = window->document().sheets().inputSheet();
        for (int column = 4; column <= 100; ++column) {
            for (int row = 1; row <= 20; ++row) {
                texts << QString::fromStdString(stages.cell(column, row));
            }
        }
        return texts;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

// Without a display Qt would abort (status 134) with its own English text: the program says why
// in Russian and exits with status 1, whether no display is named or the named one is not there.
struct DisplayCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;  // set after removing all three
    const char* errorPart;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayTest, SaysWhyInRussianAndExitsWithOne) {
    const DisplayCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    for (const auto& [name, value] : c.environment) environment.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(OFFDESIGN_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith("offdesign: ")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.errorPart))) << errors.toStdString();
    EXPECT_TRUE(errors.endsWith("Расчёт без окна: offdesign-cli --help.\n"));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayTest,
    ::testing::Values(
        DisplayCase{"NoneNamed", {}, "нет графического дисплея: не заданы переменные окружения"},
        DisplayCase{"NamedButAbsent",
                    {{"DISPLAY", ":97"}, {"QT_QPA_PLATFORM", "xcb"}},
                    "графический дисплей «:97» недоступен"}),
    [](const ::testing::TestParamInfo<DisplayCase>& tested) { return tested.param.name; });

TEST(MissingDisplay, AnyDisplayOrPlatformLetsTheWindowBeTried) {
    QProcessEnvironment environment;
    EXPECT_TRUE(missingDisplayMessage(environment));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        QProcessEnvironment named;
        named.insert(name, "x");
        EXPECT_FALSE(missingDisplayMessage(named)) << name;
    }
    environment.insert("DISPLAY", "");
    EXPECT_TRUE(missingDisplayMessage(environment));
}

// ---- offdesign-cli: its version and the examples as files -------------------------------------

QString runCli(const QStringList& arguments, int& exitCode, QString* errors = nullptr) {
    QProcess tool;
    tool.start(OFFDESIGN_CLI_PATH, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    exitCode = tool.exitCode();
    if (errors) *errors = QString::fromUtf8(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(CliTool, TellsItsVersion) {
    int exitCode = -1;
    const QString output = runCli({"--version"}, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(output.startsWith("offdesign-cli " OFFDESIGN_VERSION "\n")) << output.toStdString();
}

// The file the example command writes opens in the window to the example's own data, exactly as
// the menu's example loads it into a fresh window.
TEST(CliTool, ExampleFileOpensToTheExamplesData) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The flow texts with the separator the window writes them with.
    const QString separator =
        QLocale::system().decimalPoint() == "," ? "--decimal-comma" : "--decimal-point";
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        const QString name = folder.filePath(QString("пример-%1").arg(number));
        int exitCode = -1;
        QString errors;
        runCli({"example", QString::number(number), separator, "-o", name}, exitCode, &errors);
        ASSERT_EQ(exitCode, 0) << errors.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

        DrivenWindow opened;
        ASSERT_TRUE(opened.window->openInputFile(name + ".iqx"));
        EXPECT_TRUE(opened.dialogs.errors.isEmpty());
        EXPECT_FALSE(opened.window->document().isModified());
        DrivenWindow loaded;
        loaded.window->loadExample(number);
        EXPECT_EQ(opened.inputSheet(), loaded.inputSheet());
        EXPECT_EQ(opened.window->inputPage()->fieldEdit(InputField::Z)->text(), "6");
    }
    int exitCode = -1;
    QString errors;
    runCli({"example", "3", "-o", folder.filePath("x")}, exitCode, &errors);
    EXPECT_EQ(exitCode, 2);
    EXPECT_TRUE(errors.contains("примера «3» нет")) << errors.toStdString();
    runCli({"example", "1"}, exitCode, &errors);
    EXPECT_EQ(exitCode, 2);
    EXPECT_TRUE(errors.contains("не указан выходной файл")) << errors.toStdString();
}

struct NamedFileCase {
    const char* name;
    bool import;
    const char* file;   // in the test's folder
    std::string bytes;  // the file's content; "" with `folder`: a folder of that name
    bool folder = false;
    bool missing = false;
};

void PrintTo(const NamedFileCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const ::testing::TestParamInfo<NamedFileCase>& tested) {
    return tested.param.name;
}

// Lines 1..count "<n> x", with the given ones replaced; ASCII, CR LF ends.
std::string linesOf(int count, const std::vector<std::pair<int, std::string>>& given) {
    std::string text;
    for (int line = 1; line <= count; ++line) {
        std::string content = std::to_string(line) + " x";
        for (const auto& [number, replaced] : given) {
            if (number == line) content = replaced;
        }
        text += content + "\r\n";
    }
    return text;
}

class NamedFileTest : public ::testing::TestWithParam<NamedFileCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Relative names on the command line, as a user in that folder types them.
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        const NamedFileCase& c = GetParam();
        if (c.folder) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(c.file));
        } else if (!c.missing) {
            QFile file(folder.filePath(c.file));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size())),
                      static_cast<qint64>(c.bytes.size()));
        }
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QStringList commandLineFor(const NamedFileCase& c) const {
        if (c.import) return {"offdesign", "--import", c.file};
        return {"offdesign", c.file};
    }

    QTemporaryDir folder;
    QString previousFolder;
};

TEST_P(NamedFileTest, IsReadAsTheMenuCommandReadsIt) {
    const NamedFileCase& c = GetParam();
    DrivenWindow started;
    const QStringList sheetAtStart = started.inputSheet();
    const CommandLine parsed = parseCommandLine(commandLineFor(c));
    ASSERT_EQ(parsed.request, Request::OpenWindow) << parsed.text.toStdString();
    readCommandLineFile(*started.window, parsed);
    // Nothing is read, and no box shown, before the event loop runs with the window shown.
    EXPECT_EQ(started.inputSheet(), sheetAtStart);
    EXPECT_TRUE(started.dialogs.errors.isEmpty());
    QCoreApplication::processEvents();

    DrivenWindow byMenu;
    byMenu.dialogs.openNames = {folder.filePath(c.file)};
    (c.import ? byMenu.window->importAction : byMenu.window->openAction)->trigger();

    EXPECT_EQ(started.dialogs.errors, byMenu.dialogs.errors);
    EXPECT_EQ(started.inputSheet(), byMenu.inputSheet());
    EXPECT_TRUE(started.dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(started.window->isVisible());
    if (c.missing || c.folder) {
        ASSERT_EQ(started.dialogs.errors.size(), 1);
        EXPECT_TRUE(started.dialogs.errors[0].contains(c.file))
            << started.dialogs.errors[0].toStdString();
        EXPECT_EQ(started.inputSheet(), sheetAtStart);
    }
}

const std::string kDetailedFile = linesOf(
    144, {{1, "1 Project"}, {5, "5 3"}, {6, "6 50"}, {9, "9 0,034"}, {121, "121 10,1 20,2 30,3"}});

std::string exampleInputFile() {
    const files::ComposedFile composed = files::composeInputDataFile(exampleInputData(1, ','), 6);
    EXPECT_FALSE(composed.error.has_value());
    return composed.bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, NamedFileTest,
    ::testing::Values(
        NamedFileCase{"InputData", false, "example.iqx", exampleInputFile()},
        NamedFileCase{"DetailedCalculation", true, "design.rpd", kDetailedFile},
        NamedFileCase{"StageCountNotAnInteger", false, "bad.iqx", linesOf(31, {{7, "7 six"}})},
        NamedFileCase{"MissingInputData", false, "missing.iqx", "", false, true},
        NamedFileCase{"MissingDetailedCalculation", true, "missing.rpd", "", false, true},
        NamedFileCase{"Folder", false, "folder.iqx", "", true}),
    caseName);

// After the box about a file it could not read, the user has the program's start: an empty
// input sheet that takes an example and calculates it.
TEST(NamedFileWindowTest, MissingFileLeavesAnEmptyUsableWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DrivenWindow started;
    const QStringList sheetAtStart = started.inputSheet();
    readCommandLineFile(*started.window,
                        parseCommandLine({"offdesign", folder.filePath("нет такого.iqx")}));
    QCoreApplication::processEvents();
    ASSERT_EQ(started.dialogs.errors.size(), 1);
    EXPECT_TRUE(started.dialogs.errors[0].contains("нет такого.iqx"));
    EXPECT_EQ(started.dialogs.errorTitles[0], "Переменный режим цилиндра паровой турбины");
    EXPECT_EQ(started.inputSheet(), sheetAtStart);
    EXPECT_TRUE(started.window->isVisible());

    started.window->example1Action->trigger();
    started.window->calculateAction->trigger();
    EXPECT_EQ(started.dialogs.errors.size(), 1);
    EXPECT_FALSE(QString::fromStdString(started.window->document().sheets().mainSheet().cell(4, 1))
                     .trimmed()
                     .isEmpty());
}

TEST(ProgramIconTest, IsBuiltIntoTheProgram) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
}

}  // namespace
}  // namespace offdesign
