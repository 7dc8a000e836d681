#pragma once
// The window program's command line:
//
//     offdesign [FILE.iqx]            open an input data file, as "Файл › Открыть" does
//     offdesign --import FILE.rpd     import a detailed-calculation file, as "Файл › Импорт" does
//     offdesign --help | --version
//
// It is read before the application object exists, so that the answers that end the program at
// once (help, version, a usage error) need no display. Qt's own options (-platform, -style...)
// are therefore not taken, and Qt is not shown the arguments at all: its environment variables
// (QT_QPA_PLATFORM...) serve instead. "--" ends the options, for a file whose name begins
// with "-".

#include <QString>
#include <QStringList>

namespace offdesign {

class MainWindow;

struct CommandLine {
    enum class Request {
        OpenWindow,   // start the window, reading `file` into it when one is named
        ShowHelp,     // print `text` on standard output and exit with status 0
        ShowVersion,  // the same
        Refuse,       // a usage error: print `text` on standard error and exit with status 2
    };
    enum class FileKind {
        InputData,            // *.iqx, read as "Открыть" reads it
        DetailedCalculation,  // *.rpd, read as "Импорт" reads it
    };

    Request request = Request::OpenWindow;
    QString file;  // as given, relative to the working folder or absolute; empty: none named
    FileKind fileKind = FileKind::InputData;
    QString text;  // for every request but OpenWindow: the Russian text to print, lines ended
};

// `arguments` as the program received them, its own name first. The first of --help, --version
// or a usage error decides; a usage error is an unknown option, --import without a file name,
// an empty file name or a second file.
CommandLine parseCommandLine(const QStringList& arguments);

// main()'s arguments as texts, decoded as the system decodes file names.
QStringList argumentsOf(int argc, const char* const* argv);

// For every request but OpenWindow: prints the text where the request says and returns the exit
// status (0 or 2).
int answerWithoutWindow(const CommandLine& commandLine);

// Reads the file named on the command line into the window as "Открыть" or "Импорт" do once
// their dialog has given the name. The reading waits for the event loop, so that an error box
// (the command's own, for a missing, unreadable or malformed file) appears over the shown window,
// which stays open and usable: call it after showing the window. No file named: nothing happens.
void readCommandLineFile(MainWindow& window, const CommandLine& commandLine);

}  // namespace offdesign
