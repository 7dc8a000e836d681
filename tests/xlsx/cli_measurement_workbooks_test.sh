#!/usr/bin/env bash
# Measurements handed over as workbooks give diagnose the same answer as their CSV, byte for byte
# in its JSON: a workbook openpyxl makes of the shipped file (numbers as numbers, the headings as
# texts), and those LibreOffice Calc made of the shipped files (tests/fixtures), the dated history
# with its date cells included.
#
#   cli_measurement_workbooks_test.sh OFFDESIGN_CLI PYTHON3 SOURCE_DIR
set -euo pipefail
cli=$1 python=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

csv=$source/dist/examples/example-1-measurements.csv
"$python" - "$csv" "$scratch/openpyxl.xlsx" <<'PY'
import csv, sys
import openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Испытание"
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    for number, row in enumerate(csv.reader(f, delimiter=";")):
        sheet.append(row if number == 0 else [float(text.replace(",", ".")) for text in row])
book.save(sys.argv[2])
PY

same() {  # EXAMPLE CSV WORKBOOK
    local expected actual
    expected=$("$cli" diagnose --example "$1" --measurements "$2" --format json)
    actual=$("$cli" diagnose --example "$1" --measurements "$3" --format json)
    if [[ $expected != "$actual" ]]; then
        echo "$3 gives another answer than $2:" >&2
        diff <(echo "$expected") <(echo "$actual") | head -20 >&2
        exit 1
    fi
    echo "$(basename "$3"): the answer of $(basename "$2")"
}
same 1 "$csv" "$scratch/openpyxl.xlsx"
same 1 "$csv" "$source/tests/fixtures/example-1-measurements-libreoffice.xlsx"
same 2 "$source/dist/examples/example-2-history.csv" \
    "$source/tests/fixtures/example-2-history-libreoffice.xlsx"
# The answer itself: stage 3 narrowed.
"$cli" diagnose --example 1 --measurements "$scratch/openpyxl.xlsx" | grep -q "Ступень 3: площадь"
