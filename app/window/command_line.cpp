/*
 * Turns the program's arguments into a CommandLine value and acts on it. argumentsOf decodes argv,
 * and parseCommandLine walks the list once, returning early at the first help, version or usage
 * error. The result then goes to answerWithoutWindow, which prints it and gives the exit status,
 * or to readCommandLineFile, which queues the named file for the window. Parsing only looks at the
 * text of the arguments; whether the file exists is found out when the window reads it.
 */
#include "app/window/command_line.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/window/main_window.h"
#include "app/window/program_texts.h"

namespace offdesign {
namespace {

const QString kImportOption = "--import";

QString helpText() {
    return QString(
               "Использование:\n"
               "  offdesign [ФАЙЛ.iqx]\n"
               "  offdesign --import ФАЙЛ.rpd\n"
               "\n"
               "%1: окно расчёта.\n"
               "\n"
               "  ФАЙЛ.iqx            открыть файл исходных данных, как «Файл › Открыть»\n"
               "  --import ФАЙЛ.rpd   импортировать файл детального расчёта, как «Файл › Импорт»\n"
               "  -h, --help          показать эту справку и выйти\n"
               "  --version           показать версию программы и выйти\n"
               "  --                  дальше только имя файла, даже если оно начинается с «-»\n"
               "\n"
               "Если файл не удаётся прочитать, окно сообщает об этом и остаётся открытым.\n"
               "Расчёт без окна: offdesign-cli --help.\n")
        .arg(texts::kProgramTitle);
}

QString versionText() {
    return QString("offdesign %1\n%2\nЛицензия MIT.\n")
        .arg(OFFDESIGN_VERSION, texts::kProgramTitle);
}

// Builds a fresh CommandLine, so a file accepted before the error is dropped from the result.
CommandLine refusal(const QString& reason) {
    CommandLine refused;
    refused.request = CommandLine::Request::Refuse;
    refused.text = "offdesign: " + reason + "\nСправка: offdesign --help\n";
    return refused;
}

CommandLine answer(CommandLine::Request request, const QString& text) {
    CommandLine answered;
    answered.request = request;
    answered.text = text;
    return answered;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine parsed;
    bool fileNamed = false;
    // Takes the file for either command; the reason of a usage error otherwise.
    const auto nameFile = [&](const QString& file,
                              CommandLine::FileKind kind) -> std::optional<QString> {
        // The empty name is tested first, so an empty second argument is reported as empty and not
        // as superfluous. `parsed` changes only after both tests have passed.
        if (file.isEmpty()) return QString("пустое имя файла");
        if (fileNamed) {
            return QString("лишний аргумент «%1»: открыть можно только один файл").arg(file);
        }
        fileNamed = true;
        parsed.file = file;
        parsed.fileKind = kind;
        return std::nullopt;
    };

    bool optionsEnded = false;
    // Index 0 is the program's own name. With nothing after it the loop does not run, and the
    // default request, a window without a file, is returned.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a file name. An empty argument
        // also lands there, and nameFile refuses it.
        const bool option = !optionsEnded && argument.size() > 1 && argument.startsWith('-');
        if (!option) {
            if (const auto reason = nameFile(argument, CommandLine::FileKind::InputData)) {
                return refusal(*reason);
            }
        } else if (argument == "--") {
            // After this a second "--" is no longer an option and is taken as a file name.
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            // Earlier arguments have been checked by now but later ones are not: "a.iqx --help"
            // shows the help, "--help --bad" does too, while "--bad --help" is refused.
            return answer(CommandLine::Request::ShowHelp, helpText());
        } else if (argument == "--version") {
            return answer(CommandLine::Request::ShowVersion, versionText());
        } else if (argument == kImportOption) {
            if (i + 1 == arguments.size()) {
                return refusal("после --import нужно имя файла детального расчёта (*.rpd)");
            }
            // The next argument is the file name whatever it looks like, so "--import -x.rpd"
            // works without "--". The increment keeps the loop from reading it a second time.
            const QString& file = arguments[++i];
            if (const auto reason = nameFile(file, CommandLine::FileKind::DetailedCalculation)) {
                return refusal(*reason);
            }
        } else if (argument.startsWith(kImportOption + "=")) {
            // For "--import=a.rpd" this skips 8 + 1 characters and leaves "a.rpd"; a bare
            // "--import=" leaves an empty name, which nameFile refuses.
            const QString file = argument.mid(kImportOption.size() + 1);
            if (const auto reason = nameFile(file, CommandLine::FileKind::DetailedCalculation)) {
                return refusal(*reason);
            }
        } else {
            return refusal(QString("неизвестный параметр «%1»").arg(argument));
        }
    }
    return parsed;
}

QStringList argumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    return arguments;
}

int answerWithoutWindow(const CommandLine& commandLine) {
    const bool refused = commandLine.request == CommandLine::Request::Refuse;
    // The temporary UTF-8 bytes live until the end of this statement, long enough for fputs to
    // write them.
    std::fputs(commandLine.text.toUtf8().constData(), refused ? stderr : stdout);
    std::fflush(refused ? stderr : stdout);
    return refused ? 2 : 0;
}

void readCommandLineFile(MainWindow& window, const CommandLine& commandLine) {
    if (commandLine.request != CommandLine::Request::OpenWindow || commandLine.file.isEmpty()) {
        return;
    }
    // The open dialog gives an absolute name; so does this, for the same messages.
    const QString path = QFileInfo(commandLine.file).absoluteFilePath();
    const bool import = commandLine.fileKind == CommandLine::FileKind::DetailedCalculation;
    // The lambda holds its own copies of the path and the kind, since `commandLine` may be gone by
    // the time it runs. The window is the timer's context object, so the call is dropped if the
    // window is destroyed first, and the captured reference is not used after that.
    QTimer::singleShot(0, &window, [&window, path, import] {
        if (import) {
            window.importDetailedFile(path);
        } else {
            window.openInputFile(path);
        }
    });
}

}  // namespace offdesign
