// offdesign-cli run as a user runs it, on inputs and output names that once went wrong: each
// case is named after the fault it pins.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "files/input_file_writer.h"
#include "files/utf8_text.h"
#include "input/examples.h"
#include "input/stage_row.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Starts the built command-line tool as a separate process in a temporary folder and checks what a
// user or a script sees: the exit status, both output streams and the files left behind. A test
// prepares its input, often by patching bytes of a good file, calls run(), and compares the
// ToolRun and then the folder. In these tests status 0 is a finished run, 1 an input or file that
// was refused or a calculation that failed, and 2 arguments that cannot be used.
struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// Lets a test demand that a message appears exactly once, where a plain find would also accept a
// message printed twice.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The helpers depend on each other: run() deletes its capture files before it returns, so
// entries() afterwards lists just what the test and the tool put into the folder.
class CliHostileInput : public test::TemporaryFolderTest {
  protected:
    // Runs the tool in the test's folder; standard output and error go to files there, so that
    // neither can fill a pipe.
    ToolRun run(const std::vector<std::string>& args) const {
        // The child opens these paths after its chdir and the parent reads them from its own
        // directory, so folder_ has to be an absolute path for both to mean the same files.
        const fs::path out = folder_ / "..stdout", err = folder_ / "..stderr";
        const pid_t child = ::fork();
        if (child == 0) {
            // The child may leave only through _exit. Returning would let a second copy of the
            // test program run on, and exit() would flush output buffers inherited from the parent
            // a second time.
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // 126 here and 127 after a failed execv are statuses no test expects, so a tool that
            // could not be started fails the test instead of passing for a refusal.
            if (outFile < 0 || errFile < 0) ::_exit(126);
            ::dup2(outFile, 1);
            ::dup2(errFile, 2);
            std::vector<char*> argv{const_cast<char*>(OFFDESIGN_CLI)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(OFFDESIGN_CLI, argv.data());
            ::_exit(127);
        }
        // waitpid returns once the child has ended, so both files are complete when they are read
        // below.
        int status = 0;
        ::waitpid(child, &status, 0);
        ToolRun result;
        // A tool killed by a signal, as after a crash, gives -1 and so can never match an expected
        // exit status.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(out);
        result.err = readFile(err);
        fs::remove(out);
        fs::remove(err);
        return result;
    }

    // The folder's entries, the run's own output files excepted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order. The sort is by bytes, so in the expected
        // lists "R.PDF" comes before "a.iqx" and Cyrillic names come last.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Example 1 as an input data file, with one cell of a stage (1..6) changed; stage 0 for
    // none.
    void writeExample(const std::string& name, int stage, StageRow row,
                      const std::string& text) const {
        InputDataSet data = exampleInputData(1, ',');
        if (stage != 0) data.setStageCell(stage, 6, static_cast<int>(row), text);
        const files::ComposedFile file = files::composeInputDataFile(data, 6);
        // A failed ASSERT leaves only this helper, not the calling test, and it requires a
        // function that returns void.
        ASSERT_FALSE(file.error) << *file.error;
        writeFile(path(name), file.bytes);
    }
};

const std::string kDetailedSeed =
    OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd";

// The report needs Qt: a build without the window has no report command.
#ifdef OFFDESIGN_CLI_HAS_REPORT
constexpr bool kHasReport = true;
#else
// A constant rather than an #ifdef around the whole test: the test compiles in both builds and is
// listed as skipped where the command is absent.
constexpr bool kHasReport = false;
#endif

TEST_F(CliHostileInput, NulByteInAnInputDataFileIsRefusedNamingTheLine) {
    // Stage 0 leaves the example as it is, so the row and the text passed here have no effect.
    writeExample("example.iqx", 0, StageRow::G0, "");
    std::string bytes = readFile(path("example.iqx"));
    const std::size_t pk = bytes.find("\r\n5 0,034 ");
    ASSERT_NE(pk, std::string::npos);
    // Three bytes replace three, "34 " giving way to a zero, the NUL and a space, so the rest of
    // the file keeps its place. The explicit length is needed because a string built from the
    // literal alone would end at its NUL.
    bytes.replace(pk + 7, 3, std::string("0\0 ", 3));  // "5 0,0" NUL " 34"
    writeFile(path("nul.iqx"), bytes);

    for (const char* format : {"text", "json"}) {
        const ToolRun calc = run({"calc", "nul.iqx", "--format", format});
        EXPECT_EQ(calc.status, 1);
        // The file is named, as a measurement file is.
        EXPECT_EQ(calc.err,
                  "Файл «nul.iqx» не открыт: строка 5 содержит нулевой байт, которого не бывает в "
                  "текстовом файле.\n");
    }
    const ToolRun sweep = run({"sweep", "nul.iqx", "--flow", "0.6"});
    EXPECT_EQ(sweep.status, 1);
    EXPECT_NE(sweep.err.find("нулевой байт"), std::string::npos) << sweep.err;
}

TEST_F(CliHostileInput, NulByteInADetailedFileIsNotCopiedOn) {
    std::string bytes = readFile(kDetailedSeed);
    const std::size_t pk = bytes.find("Pk 0,05");
    ASSERT_NE(pk, std::string::npos);
    // Offset 5 is the first digit after the comma, so the line reads "Pk 0,", NUL, "5". A reader
    // that stopped at the NUL would see a shortened number and carry it into the new file.
    bytes[pk + 5] = '\0';
    writeFile(path("nul.rpd"), bytes);
    const ToolRun import = run({"import", "nul.rpd", "-o", "out.iqx"});
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.err.find("Файл «nul.rpd» не открыт: строка 9 содержит нулевой байт"),
              std::string::npos)
        << import.err;
    // The refusal has to come before anything is written: no output file, not even an empty one.
    EXPECT_FALSE(fs::exists(path("out.iqx")));
}

TEST_F(CliHostileInput, OutputNameThatNamesNoFileIsRefused) {
    fs::copy_file(kDetailedSeed, path("in.rpd"));
    fs::create_directory(path("dir"));
    // Each name is empty or ends in a folder: a trailing slash, "." and "..". Both commands that
    // write files are tried, as each takes its own -o.
    const std::vector<std::vector<std::string>> commands = {
        {"calc", "--example", "1", "-o", ""},  {"calc", "--example", "1", "-o", "dir/"},
        {"calc", "--example", "1", "-o", "."}, {"import", "in.rpd", "-o", ""},
        {"import", "in.rpd", "-o", "dir/"},    {"import", "in.rpd", "-o", "dir/.."},
    };
    for (const auto& command : commands) {
        const ToolRun result = run(command);
        SCOPED_TRACE(command[0] + " -o «" + command.back() + "»");
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("«" + command.back() + "»: не указано имя файла"),
                  std::string::npos)
            << result.err;
        // Checked after every command, so a temporary file left by one refused name cannot hide
        // behind the next.
        EXPECT_EQ(entries(), (std::vector<std::string>{"dir", "in.rpd"}));
        EXPECT_TRUE(fs::is_empty(path("dir")));
    }
}

TEST_F(CliHostileInput, DanglingSymbolicLinkIsWrittenThroughAndStays) {
    fs::copy_file(kDetailedSeed, path("in.rpd"));
    fs::create_directory(path("reports"));
    // The target is relative to the folder of the link and does not exist yet; the save has to
    // create it.
    fs::create_symlink("reports/report.rqx", path("report.rqx"));
    fs::create_symlink("reports/input.iqx", path("input.iqx"));

    EXPECT_EQ(run({"calc", "--example", "1", "-o", "report.rqx"}).status, 0);
    EXPECT_EQ(run({"import", "in.rpd", "-o", "input.iqx"}).status, 0);

    // Renaming a finished file onto the link's own name would replace the link with a regular
    // file. The link must survive and the content must arrive at its target.
    EXPECT_TRUE(fs::is_symlink(path("report.rqx")));
    EXPECT_TRUE(fs::is_symlink(path("input.iqx")));
    EXPECT_EQ(readFile(path("reports/report.rqx")).substr(0, 2), "1 ");
    EXPECT_EQ(readFile(path("reports/input.iqx")).substr(0, 2), "1 ");
}

TEST_F(CliHostileInput, SymbolicLinkLoopIsReportedInRussian) {
    // Each link points to the other, so following them never reaches a file.
    fs::create_symlink("b.rqx", path("a.rqx"));
    fs::create_symlink("a.rqx", path("b.rqx"));
    const ToolRun result = run({"calc", "--example", "1", "-o", "a.rqx"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("«a.rqx»: символические ссылки образуют петлю."), std::string::npos)
        << result.err;
    // The system's own text for this error begins with "Too many levels"; it must not show through
    // beside the Russian message.
    EXPECT_EQ(result.err.find("Too many"), std::string::npos);
}

// The temporaries of saves that were killed go; what other programs keep there stays, however
// like a temporary its name looks.
TEST_F(CliHostileInput, KilledSavesLeaveNoTemporaryAfterTheNextSave) {
    fs::copy_file(kDetailedSeed, path("in.rpd"));
    // The names carry the number of a process that has already ended, so no running save can own
    // these files.
    const std::string ended = std::to_string(test::pidOfAnEndedProcess());
    for (int i = 1; i <= 15; ++i) {
        // 10 + i runs from 11 to 25, always two digits, so this field has the same length in all
        // fifteen names.
        writeFile(path(".offdesign-tmp-" + ended + "-00000000000000" + std::to_string(10 + i) +
                       "-out.iqx"),
                  "x");
    }
    // Has a ".tmp-" part and the same ended process number but not the tool's own prefix, so the
    // clean-up has to leave it alone.
    const std::string strangers = ".notes.txt.tmp-" + ended + "-1";
    writeFile(path(strangers), "notes");

    EXPECT_EQ(run({"import", "in.rpd", "-o", "out.iqx"}).status, 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{strangers, "in.rpd", "out.iqx"}));
    EXPECT_EQ(readFile(path(strangers)), "notes");
}

TEST_F(CliHostileInput, ReadOnlyOutputIsNotReplaced) {
    writeFile(path("report.rqx"), "kept");
    ::chmod(path("report.rqx").c_str(), 0444);
    const ToolRun result = run({"calc", "--example", "1", "-o", "report.rqx"});
    // Renaming a new file over this one would need write permission on the folder alone and would
    // succeed despite the mode 0444, so the refusal has to come from a check of the file itself.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("«report.rqx»: файл доступен только для чтения."), std::string::npos)
        << result.err;
    EXPECT_EQ(readFile(path("report.rqx")), "kept");
}

TEST_F(CliHostileInput, RangeWhoseSpanOverflowsIsNotCalledTooLong) {
    // Each bound is a valid double, but their difference, 2e308, is above the largest one, about
    // 1.8e308, and becomes infinite. A count of steps worked out from it would be infinite too.
    const ToolRun result = run({"sweep", "--example", "1", "--flow", "-1e308:1e308:1e308"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Разность границ диапазона больше наибольшего числа"),
              std::string::npos)
        << result.err;
    // The message about a range that is too long is recognised by this number and must not appear.
    EXPECT_EQ(result.err.find("10000"), std::string::npos) << result.err;
}

TEST_F(CliHostileInput, ImpossibleValuesAreCalculatedWithAWarning) {
    writeExample("negative.iqx", 4, StageRow::F2, "-0,5");
    const std::string warning = "Ступень 4: F2 = -0,5 м² — площадь должна быть положительной";

    const ToolRun calc = run({"calc", "negative.iqx", "--format", "json"});
    // The input's warning first; then what the results show of such a stage.
    EXPECT_NE(calc.out.find("\"warnings\": [\"" + warning +
                            "\", \"Ступень 4 работает в "
                            "вентиляционном режиме"),
              std::string::npos)
        << calc.out.substr(calc.out.find("\"warnings\""));
    // The warning goes to standard error even when the JSON already holds it, and only once.
    EXPECT_EQ(count(calc.err, warning), 1u) << calc.err;

    const ToolRun text = run({"calc", "negative.iqx"});
    // The exit status itself is left open; what matters is that the output format does not change
    // it.
    EXPECT_EQ(text.status, calc.status);
    EXPECT_EQ(count(text.err, "Предупреждение: " + warning + "\n"), 1u) << text.err;

    const ToolRun sweep =
        run({"sweep", "negative.iqx", "--flow", "0.5:0.7:0.1", "--format", "json"});
    EXPECT_EQ(sweep.status, 0);
    EXPECT_NE(sweep.out.find("\"warnings\": [\"" + warning + "\"]"), std::string::npos)
        << sweep.out;
    // The range gives three modes, 0.5, 0.6 and 0.7, all on the same bad area, yet the warning is
    // printed once and not once per mode.
    EXPECT_EQ(count(sweep.err, warning), 1u) << sweep.err;

    // The modes' own flows are the sweep's: a negative one is named once, with the table's
    // separator.
    const ToolRun flows = run(
        {"sweep", "--example", "1", "--flow", "-0.5:0.5:0.5", "--threads", "1", "--decimal-comma"});
    EXPECT_EQ(flows.status, 0);
    EXPECT_EQ(count(flows.err, "G/G0 = -0,5 — расход должен быть положительным"), 1u) << flows.err;
    EXPECT_EQ(count(flows.err, "G/G0 = 0 — расход должен быть положительным"), 1u) << flows.err;
    // The range gives -0.5, 0 and 0.5. Zero counts as not positive, so two of the three modes are
    // warned about and the last is not.
    EXPECT_EQ(count(flows.err, "Предупреждение"), 2u) << flows.err;
}

TEST_F(CliHostileInput, OrdinaryRunHasNoWarningAndNoErrorPlace) {
    const ToolRun calc = run({"calc", "--example", "1", "--format", "json"});
    EXPECT_EQ(calc.status, 0);
    // Scripts may take any text on standard error as a sign of trouble, so a clean run has to
    // leave it empty.
    EXPECT_EQ(calc.err, "");
    EXPECT_NE(calc.out.find(
                  "\"warnings\": [], \"error\": null, \"error_kind\": null, \"error_stage\": null, "
                  "\"error_pass\": null}"),
              std::string::npos)
        << calc.out.substr(calc.out.size() - 200);
    const ToolRun sweep = run({"sweep", "--example", "2", "--flow", "0.6", "--format", "json"});
    EXPECT_EQ(sweep.err, "");
    EXPECT_NE(sweep.out.find("\"warnings\": []"), std::string::npos);
}

TEST_F(CliHostileInput, ArithmeticFaultSaysWhereItHappened) {
    writeExample("zero.iqx", 2, StageRow::F1, "0");
    const ToolRun text = run({"calc", "zero.iqx"});
    EXPECT_EQ(text.status, 1);
    // Two lines: the first names the stage, the pass and the quantity being calculated, the second
    // ties the fault to the warning already given for F1 = 0.
    const std::string message =
        "Ступень 2, проход 1: деление на нуль при расчёте числа Маха сопловой решётки M1. "
        "Проверьте исходные данные ступени: площади F1 и F2, диаметры, высота лопаток l2 и "
        "парциальность e не могут быть равны нулю.\n"
        "Вероятная причина — недопустимое значение исходных данных, о котором было "
        "предупреждение: ступень 2: F1 = 0 м² — площадь должна быть положительной. Исправьте его "
        "и выполните расчёт.";
    // Compared whole, so the order is fixed as well: the warning first, then the error, and
    // nothing else.
    EXPECT_EQ(text.err,
              "Предупреждение: Ступень 2: F1 = 0 м² — площадь должна быть положительной\n" +
                  message + "\n");
    const ToolRun json = run({"calc", "zero.iqx", "--format", "json"});
    EXPECT_EQ(json.status, 1);
    const std::string escaped =
        message.substr(0, message.find('\n')) + "\\u000a" + message.substr(message.find('\n') + 1);
    EXPECT_NE(json.out.find("\"error\": \"" + escaped +
                            "\", \"error_kind\": \"division_by_zero\", \"error_stage\": 2, "
                            "\"error_pass\": 1}"),
              std::string::npos)
        << json.out.substr(json.out.size() - 400);
}

// The report's -o gets ".pdf" as every other command's -o gets its extension: an input data file
// named after -o stays what it was.
TEST_F(CliHostileInput, ReportOutputNameWithoutPdfGetsIt) {
    if (!kHasReport) GTEST_SKIP() << "offdesign-cli is built without Qt: it has no report command";
    ASSERT_EQ(run({"example", "1", "-o", "a.iqx"}).status, 0);
    const std::string input = readFile(path("a.iqx"));
    // The last case shows that the extension is recognised in capitals too: "R.PDF" does not
    // become "R.PDF.pdf".
    const struct {
        const char* name;
        const char* written;
    } cases[] = {{"a.iqx", "a.iqx.pdf"}, {"отчёт", "отчёт.pdf"}, {"R.PDF", "R.PDF"}};
    for (const auto& c : cases) {
        const ToolRun r = run({"report", "a.iqx", "-o", c.name});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(readFile(path(c.written)).substr(0, 5), "%PDF-") << c.name;
    }
    // The first case passed the input's own name to -o, so this is the file that a missing
    // extension would have overwritten.
    EXPECT_EQ(readFile(path("a.iqx")), input);
    EXPECT_EQ(entries(), (std::vector<std::string>{"R.PDF", "a.iqx", "a.iqx.pdf", "отчёт.pdf"}));
}

// A script that asked for JSON gets one JSON document, valid UTF-8, whatever keeps the input file
// from being read: the error, its kind and nulls; the message goes to standard error as ever.
TEST_F(CliHostileInput, UnreadableInputStillGivesOneJsonDocument) {
    // The length is given explicitly because the bytes after the first NUL would otherwise be
    // lost.
    writeFile(path("nul.iqx"), std::string("1 x\0y\n", 7));
    writeFile(path("big.iqx"), "");
    fs::resize_file(path("big.iqx"), 65 * 1024 * 1024);  // sparse: no disk taken
    // Composes a file with six stage columns whatever z says, so the stated number of stages is
    // the only thing wrong in it.
    const auto withStageCount = [&](const std::string& name, const std::string& z) {
        InputDataSet data = exampleInputData(1, ',');
        data.flow.z = z;
        const files::ComposedFile file = files::composeInputDataFile(data, 6);
        ASSERT_FALSE(file.error) << *file.error;
        writeFile(path(name), file.bytes);
    };
    withStageCount("many.iqx", "1000000000");
    withStageCount("half.iqx", "2.5");
    // Kind "file" covers what cannot be read at all; the other two are files that read well but
    // state an unusable number of stages. The last name is not valid UTF-8, so its error message
    // cannot go into JSON byte for byte.
    const struct {
        std::string file;
        const char* kind;
    } cases[] = {{"missing.iqx", "file"},
                 {"nul.iqx", "file"},
                 {"big.iqx", "file"},
                 {"many.iqx", "too_many_stages"},
                 {"half.iqx", "not_an_integer"},
                 {"\xFF.iqx", "file"}};
    // An absolute path, since the tool runs in the temporary folder.
    const std::string measurements =
        OFFDESIGN_SOURCE_DIR "/dist/examples/example-1-measurements.csv";
    for (const auto& c : cases) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"calc", c.file, "--format", "json"},
              std::vector<std::string>{"sweep", c.file, "--flow", "0.5", "--format", "json"},
              std::vector<std::string>{"diagnose", c.file, "--measurements", measurements,
                                       "--format", "json"}}) {
            SCOPED_TRACE(command[0] + " " + c.file);
            const ToolRun r = run(command);
            EXPECT_EQ(r.status, 1);
            nlohmann::json document;
            // parse() throws on broken syntax, on text after the document and on invalid UTF-8, so
            // this one call checks all three.
            ASSERT_NO_THROW(document = nlohmann::json::parse(r.out)) << r.out;
            EXPECT_EQ(document["error_kind"], c.kind);
            // Standard error has the same message, but for the byte that JSON cannot hold.
            const std::string error = document["error"];
            // Standard error keeps the raw byte of the file's name, so it is passed through
            // validUtf8 before the JSON message is looked for in it.
            EXPECT_NE(files::validUtf8(r.err).find(error), std::string::npos) << r.err;
            // Each command has its own main result in the document, and after an error that member
            // is null.
            const char* empty = command[0] == "calc"    ? "stages"
                                : command[0] == "sweep" ? "base"
                                                        : "condition";
            EXPECT_TRUE(document[empty].is_null()) << empty;
        }
    }
}

// A pressure the steam tables do not reach is refused where it was typed, not fitted into "no
// deviation".
TEST_F(CliHostileInput, AbsurdMeasuredPressureIsRefusedNamingItsPlace) {
    writeFile(path("m.csv"),
              "G/G0;Pk;i0;p0_1;p0_2;p0_3;p0_4;p0_5;p0_6\n"
              "0,6;0,034;2924,7;2,3135;1e-10;0,89448;0,4636;0,20809;0,084474\n");
    for (const char* format : {"text", "json"}) {
        const ToolRun r =
            run({"diagnose", "--example", "1", "--measurements", "m.csv", "--format", format});
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_NE(r.err.find("строка 2, столбец «p0_2»: 1e-10 — давление вне области свойств пара"),
                  std::string::npos)
            << r.err;
        // Standard output must not carry the verdict that no deviations were found, since no
        // diagnosis was made.
        EXPECT_EQ(r.out.find("Отклонений площадей не найдено"), std::string::npos) << r.out;
    }
}

// A run that calculated no stage once exited 0 with "error": null, and -o wrote a results file
// and report a PDF of nothing; sweep and diagnose refused the same input in words of their own.
TEST_F(CliHostileInput, ACylinderWithoutAStageIsAnErrorInEveryCommand) {
    for (const std::string z : {"0", "-1"}) {
        SCOPED_TRACE("z = " + z);
        InputDataSet data = exampleInputData(1, ',');
        data.flow.z = z;
        // Composed with no stage columns, to agree with the z written above.
        const files::ComposedFile file = files::composeInputDataFile(data, 0);
        ASSERT_FALSE(file.error) << *file.error;
        writeFile(path("none.iqx"), file.bytes);
        // One wording for all the commands, with the typed value quoted; each has to print it
        // exactly once.
        const std::string message = "«" + z +
                                    "» — в цилиндре нет ни одной ступени: \"Число ступеней в "
                                    "цилиндре\" (z) должно быть от 1 до 100";
        const std::vector<std::vector<std::string>> commands = {
            {"calc", "none.iqx", "--format", "json"},
            {"calc", "none.iqx", "-o", "results.rqx"},
            {"sweep", "none.iqx", "--flow", "0.5:1:0.5"},
            {"sweep", "none.iqx", "--flow", "0.5:1:0.5", "--hold", "exit"},
            {"diagnose", "none.iqx", "--measurements",
             OFFDESIGN_SOURCE_DIR "/dist/examples/example-1-measurements.csv"},
#ifdef OFFDESIGN_CLI_HAS_REPORT
            {"report", "none.iqx", "-o", "report.pdf"},
#endif
        };
        for (const std::vector<std::string>& command : commands) {
            const ToolRun r = run(command);
            EXPECT_EQ(r.status, 1) << command[0];
            EXPECT_EQ(count(r.err, message), 1u) << command[0] << ": " << r.err;
        }
        const ToolRun json = run(commands[0]);
        EXPECT_NE(json.out.find("\"error_kind\": \"no_stages\""), std::string::npos) << json.out;
        // Looked at after all the commands, two of which were given an output name: neither
        // results.rqx nor report.pdf may exist, only the input.
        EXPECT_EQ(entries(), (std::vector<std::string>{"none.iqx"})) << "no results, no report";
    }
}

}  // namespace
}  // namespace offdesign
