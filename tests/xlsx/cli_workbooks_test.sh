#!/usr/bin/env bash
# Every table offdesign-cli writes as a workbook, written in a Russian locale and checked against
# the CSV of the same tables (check_workbook.py): calc's three sheets and one of them, the
# sweep's modes, the diagnosis's tables.
#
#   cli_workbooks_test.sh OFFDESIGN_CLI PYTHON3 SOURCE_DIR [SOFFICE]
set -euo pipefail
cli=$1 python=$2 source=$3
check=("$python" "$source/tests/xlsx/check_workbook.py")
[[ -n ${4:-} ]] && check+=(--libreoffice "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
cd "$scratch"

"$cli" calc --example 1 --format xlsx -o sheets
for sheet in input main additional; do
    "$cli" calc --example 1 --format csv --sheet "$sheet" >"$sheet.csv"
done
"${check[@]}" sheets.xlsx "Исходные данные=input.csv" "Основные результаты=main.csv" \
    "Дополнительные результаты=additional.csv"
"$cli" calc --example 2 --format xlsx --sheet additional -o - >additional.xlsx
"$cli" calc --example 2 --format csv --sheet additional >additional.csv
"${check[@]}" additional.xlsx "Дополнительные результаты=additional.csv"

"$cli" sweep --example 1 --flow 0.3:1.2:0.1 --format xlsx -o modes.xlsx
"$cli" sweep --example 1 --flow 0.3:1.2:0.1 >modes.csv
"${check[@]}" modes.xlsx "Режимы=modes.csv"

measurements=$source/dist/examples/example-1-measurements.csv
"$cli" diagnose --example 1 --measurements "$measurements" --format xlsx -o diagnosis.xlsx
"$cli" diagnose --example 1 --measurements "$measurements" --format csv >diagnosis.csv
"${check[@]}" diagnosis.xlsx "Площади ступеней=diagnosis.csv:0" \
    "Измерено и рассчитано=diagnosis.csv:1"

# Over dated tests, the history and the trends beside them.
history=$source/dist/examples/example-2-history.csv
"$cli" diagnose --example 2 --measurements "$history" --format xlsx -o history.xlsx
"$cli" diagnose --example 2 --measurements "$history" --format csv >history.csv
"${check[@]}" history.xlsx "Площади ступеней=history.csv:0" "Измерено и рассчитано=history.csv:1" \
    Испытания Тренды
