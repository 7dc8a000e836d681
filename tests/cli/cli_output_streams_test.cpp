// offdesign-cli's output as a Unix tool's: -o onto a device or a FIFO writes into it and leaves
// it what it was, "-o -" and /dev/stdout write to standard output, and a standard output that
// cannot take the output ends the command with status 1 and a Russian message.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/support/fifo_reading.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Where the tool's standard output goes: a pipe whose reader has gone is ReaderGone.
enum class Output { File, Pipe, DeviceFull, Closed, ReaderGone };

// The report needs Qt: a build without the window has no report command.
#ifdef OFFDESIGN_CLI_HAS_REPORT
constexpr bool kHasReport = true;
#else
constexpr bool kHasReport = false;
#endif
constexpr const char* kNoReport = "offdesign-cli is built without Qt: it has no report command";

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

using test::readFifo;
using test::readToEnd;
using test::typeOf;

class CliOutputStreams : public test::TemporaryFolderTest {
  protected:
    // Runs the tool in the test's folder; standard error goes to a file there.
    ToolRun run(const std::vector<std::string>& args, Output output = Output::File) const {
        const fs::path out = folder_ / "..stdout", err = folder_ / "..stderr";
        int pipeEnds[2] = {-1, -1};
        const bool pipe = output == Output::Pipe || output == Output::ReaderGone;
        if (pipe && ::pipe(pipeEnds) != 0) return {};
        // The reader gone before the tool writes: its first write finds no reader.
        if (output == Output::ReaderGone) ::close(pipeEnds[0]);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int outFile = -1;
            switch (output) {
                case Output::File:
                    outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                    break;
                case Output::Pipe:
                    outFile = pipeEnds[1];
                    ::close(pipeEnds[0]);
                    break;
                case Output::ReaderGone:
                    outFile = pipeEnds[1];
                    break;
                case Output::DeviceFull:
                    outFile = ::open("/dev/full", O_WRONLY);
                    break;
                case Output::Closed:
                    break;
            }
            if (errFile < 0 || (outFile < 0 && output != Output::Closed)) ::_exit(126);
            if (output == Output::Closed) {
                ::close(1);
            } else {
                ::dup2(outFile, 1);
                ::close(outFile);
            }
            ::dup2(errFile, 2);
            ::close(errFile);
            std::vector<char*> argv{const_cast<char*>(OFFDESIGN_CLI)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(OFFDESIGN_CLI, argv.data());
            ::_exit(127);
        }
        ToolRun result;
        if (output == Output::Pipe) {
            ::close(pipeEnds[1]);
            result.out = readToEnd(pipeEnds[0]);
            ::close(pipeEnds[0]);
        } else if (output == Output::ReaderGone) {
            ::close(pipeEnds[1]);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (output == Output::File) result.out = readFile(out);
        result.err = readFile(err);
        fs::remove(out);
        fs::remove(err);
        return result;
    }
};

const std::string kDetailedSeed =
    OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd";

// Each command's -o, and the first bytes its file begins with.
struct FileCommand {
    std::vector<std::string> args;  // -o and its name follow
    std::string begins;
};
const std::vector<FileCommand> kFileCommands = {
    {{"report", "--example", "1"}, "%PDF-"},
    {{"calc", "--example", "1"}, "1 \xD0\xE0\xF1\xF7\xB8\xF2"},  // "1 Расчёт" in cp1251
    {{"import", "in.rpd"}, "1 "},
};

void PrintTo(const FileCommand& command, std::ostream* out) { *out << command.args[0]; }

std::vector<std::string> withOutput(std::vector<std::string> args, const std::string& name) {
    args.push_back("-o");
    args.push_back(name);
    return args;
}

// Each command that writes a file with -o, on its own.
class CliFileOutput : public CliOutputStreams, public testing::WithParamInterface<FileCommand> {
  protected:
    void SetUp() override {
        CliOutputStreams::SetUp();
        if (GetParam().args[0] == "report" && !kHasReport) GTEST_SKIP() << kNoReport;
        fs::copy_file(kDetailedSeed, path("in.rpd"));
    }
};

TEST_P(CliFileOutput, OntoAFifoWithAReaderKeepsTheFifo) {
    const FileCommand& command = GetParam();
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // The reader comes after the tool has started, as in "tool -o pipe & reader < pipe".
    auto received = std::async(std::launch::async, [&] { return readFifo(path("pipe")); });
    const ToolRun result = run(withOutput(command.args, "pipe"));
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string bytes = received.get();
    EXPECT_EQ(bytes.substr(0, command.begins.size()), command.begins);
    EXPECT_EQ(typeOf(path("pipe")), S_IFIFO);
    // No extension forced, nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_P(CliFileOutput, OntoACharacterDeviceKeepsTheDevice) {
    // A device node of its own where the system allows one (root, as CI runs), else /dev/null
    // through a link.
    std::string device = "mynull";
    if (::mknod(path(device).c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        device = "null-link";
        fs::create_symlink("/dev/null", path(device));
    }
    const ToolRun result = run(withOutput(GetParam().args, device));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(typeOf(path(device)), S_IFCHR);
    EXPECT_EQ(typeOf("/dev/null"), S_IFCHR);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_P(CliFileOutput, DashAndDevStdoutWriteTheFileToStandardOutput) {
    const FileCommand& command = GetParam();
    for (const Output output : {Output::Pipe, Output::File}) {
        SCOPED_TRACE(output == Output::Pipe ? "| ..." : "> file");
        // "-o -" gives standard output to the file alone.
        const ToolRun dash = run(withOutput(command.args, "-"), output);
        EXPECT_EQ(dash.status, 0) << dash.err;
        EXPECT_EQ(dash.out.substr(0, command.begins.size()), command.begins);
        // /dev/stdout is the file a shell would open: calc's sheets go before it into a
        // pipe, and are cut off by it in a file, as "> /dev/stdout" would.
        const ToolRun link = run(withOutput(command.args, "/dev/stdout"), output);
        EXPECT_EQ(link.status, 0) << link.err;
        EXPECT_NE(link.out.find(command.begins), std::string::npos);
    }
}

TEST_P(CliFileOutput, OutputFileThatCannotTakeTheBytesEndsWithStatus1) {
    const ToolRun result = run(withOutput(GetParam().args, "/dev/full"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Не удалось записать файл «/dev/full»: нет места на устройстве."),
              std::string::npos)
        << result.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, CliFileOutput, testing::ValuesIn(kFileCommands),
                         [](const testing::TestParamInfo<FileCommand>& command) {
                             return command.param.args[0];
                         });

TEST_F(CliOutputStreams, ReportOntoAPipeIsTheWholeDocument) {
    if (!kHasReport) GTEST_SKIP() << kNoReport;
    const ToolRun pdf = run({"report", "--example", "1", "-o", "-"}, Output::Pipe);
    EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos) << "the whole document";
}

TEST_F(CliOutputStreams, ResultsFileOnStandardOutputTakesNoSheets) {
    // The sheets would share standard output with the results file.
    const ToolRun both = run({"calc", "--example", "1", "-o", "-", "--format", "csv"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--format при нём не задаётся"), std::string::npos) << both.err;
}

// A script must not go on with an empty or cut table as if it were whole, nor find the tool
// ended by a signal without a word.
class CliStandardOutput : public CliOutputStreams,
                          public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(CliStandardOutput, ThatCannotBeWrittenEndsWithStatus1AndTheCause) {
    const std::vector<std::string>& command = GetParam();
    if (command[0] == "report" && !kHasReport) GTEST_SKIP() << kNoReport;
    const struct {
        Output output;
        const char* cause;
    } outputs[] = {{Output::DeviceFull, "нет места на устройстве"},
                   {Output::Closed, "поток вывода закрыт"},
                   {Output::ReaderGone, "читающая программа закрыла канал"}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(std::string("> ") + output.cause);
        const ToolRun result = run(command, output.output);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(std::string("Не удалось записать в стандартный вывод: ") +
                                  output.cause + "."),
                  std::string::npos)
            << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliStandardOutput,
    testing::Values(
        std::vector<std::string>{"sweep", "--example", "1", "--flow", "0.6", "--hold", "exit"},
        std::vector<std::string>{"sweep", "--example", "1", "--flow", "0.6", "--hold", "exit",
                                 "--format", "json"},
        std::vector<std::string>{"calc", "--example", "1", "--format", "csv"},
        std::vector<std::string>{"calc", "--example", "1", "--format", "json"},
        std::vector<std::string>{"calc", "--example", "2"},
        std::vector<std::string>{"calc", "--example", "1", "-o", "-"},
        std::vector<std::string>{"report", "--example", "1", "-o", "-"},
        std::vector<std::string>{"diagnose", "--example", "1", "--measurements",
                                 OFFDESIGN_SOURCE_DIR "/dist/examples/example-1-measurements.csv"},
        std::vector<std::string>{"steam", "wspPHS", "2358900", "7897.62"},
        std::vector<std::string>{"calc", "--help"}, std::vector<std::string>{"--help"}),
    [](const testing::TestParamInfo<std::vector<std::string>>& command) {
        std::string name = std::to_string(command.index);
        for (const std::string& argument : command.param) {
            name += '_';
            for (const char c : argument) {
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
        }
        return name.substr(0, 48);
    });

}  // namespace
}  // namespace offdesign
