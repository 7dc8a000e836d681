/*
 * Picks the command named by the first argument and hands it the rest; the command's return value
 * becomes the exit status of the process. Help and version requests are answered here with status
 * 0, a missing or unknown command with status 2. Commands that run in this process get a list of
 * strings, while report gets the raw argument array, because another program is started with it.
 */
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/example_command.h"
#include "cli/report_launch.h"

#ifndef OFFDESIGN_VERSION
// Must expand to a string literal, since printVersion joins it to its neighbours at compile time.
#define OFFDESIGN_VERSION "0"
#endif

namespace {

// The caller chooses the stream: standard output when help was asked for, standard error when the
// command is missing, so that a pipe does not receive the usage as data. The lines about report
// depend on the same macro as its branch in main, and the two must stay together.
void printUsage(std::FILE* out) {
    std::fputs(
        "Использование: offdesign-cli КОМАНДА [АРГУМЕНТЫ]\n"
        "\n"
        "Команды:\n"
        "  calc ФАЙЛ.iqx|--example N   расчёт переменного режима, оба листа результатов\n"
        "  sweep ФАЙЛ.iqx|--example N --flow ОТ:ДО:ШАГ [параметры]\n"
        "                              характеристики по диапазону режимов\n"
        "  diagnose ФАЙЛ.iqx|--example N --measurements ИЗМЕРЕНИЯ.csv\n"
        "                              диагностика проточной части по измеренным давлениям\n"
        "  import ФАЙЛ.rpd -o ФАЙЛ.iqx  импорт детального расчёта в файл исходных данных\n"
        "  example N -o ФАЙЛ.iqx       встроенный пример N (1 или 2) в файл исходных данных\n"
#ifdef OFFDESIGN_WITH_REPORT
        "  report ФАЙЛ.iqx|--example N -o ОТЧЁТ.pdf\n"
        "                              отчёт о расчёте в PDF (без окна)\n"
#endif
        "  steam ОПЕРАЦИЯ A B          одна операция свойств воды и пара, единицы СИ\n"
        "  steam state --p P --h H     всё состояние (также --p/--s, --h/--s, --p/--T)\n"
        "\n"
        "«-» вместо входного файла читает стандартный ввод (calc -, --measurements -),\n"
        "-o - пишет в стандартный вывод; --параметр=значение — то же, что --параметр\n"
        "значение; «--» завершает параметры: всё после него — файлы (calc -- -a.iqx).\n"
        "\n"
        "Справка по команде: offdesign-cli КОМАНДА --help\n"
        "Версия программы: offdesign-cli --version\n",
        out);
}

void printVersion() {
    std::fputs("offdesign-cli " OFFDESIGN_VERSION
               "\n"
               "Переменный режим цилиндра паровой турбины, расчёт без окна\n"
               "Лицензия MIT.\n",
               stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Begins after the program and command names: "offdesign-cli calc a.iqx" leaves just "a.iqx".
    // argc is at least 2 here, so the range is valid, and empty when the command stands alone.
    const offdesign::cli::Arguments args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        printVersion();
        return 0;
    }
    if (command == "steam") return offdesign::cli::runSteamCommand(args);
    if (command == "calc") return offdesign::cli::runCalcCommand(args);
    if (command == "sweep") return offdesign::cli::runSweepCommand(args);
    if (command == "diagnose") return offdesign::cli::runDiagnoseCommand(args);
    if (command == "import") return offdesign::cli::runImportCommand(args);
    if (command == "example") return offdesign::cli::runExampleCommand(args);
#ifdef OFFDESIGN_WITH_REPORT
    // Takes argv whole, because the started program checks that "report" stands at index 1.
    if (command == "report") return offdesign::cli::launchReportProgram(argv);
#endif
    offdesign::cli::printLine(stderr, "offdesign-cli: неизвестная команда «" + command + "»");
    offdesign::cli::printLine(stderr, offdesign::cli::moreHelp(""));
    return 2;
}
