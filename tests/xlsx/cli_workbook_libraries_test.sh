#!/usr/bin/env bash
# The workbook libraries (libxlsxwriter, the libcrypto it needs, libzip) are loaded when a
# workbook is written or read, never at the start: a calculation, a sweep or a diagnosis that
# touches no workbook loads none of them, and one that writes a workbook still gets it whole.
#
#   cli_workbook_libraries_test.sh OFFDESIGN_CLI SOURCE_DIR
set -euo pipefail
cli=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The libraries the dynamic linker loads for a run, one name a line.
loaded() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\).*/\1/p'; }

measurements=$source/dist/examples/example-1-measurements.csv
for run in "--version" "calc --example 1 --format json" "sweep --example 1 --flow 0.5:1:0.25" \
           "diagnose --example 1 --measurements $measurements"; do
    # shellcheck disable=SC2086 # each run is its words
    if loaded "$cli" $run | grep -E '^lib(xlsxwriter|zip|crypto)\.'; then
        echo "offdesign-cli $run loads a workbook library" >&2
        exit 1
    fi
done

libraries=$(loaded "$cli" calc --example 1 --format xlsx -o "$scratch/tables.xlsx")
grep -q '^libxlsxwriter\.' <<<"$libraries" || { echo "no libxlsxwriter for a workbook" >&2; exit 1; }
[[ $(head -c 2 "$scratch/tables.xlsx") == PK ]] || { echo "no workbook written" >&2; exit 1; }
"$cli" diagnose --example 1 --measurements "$scratch/tables.xlsx" >/dev/null 2>"$scratch/read" || true
if grep -q 'не загружена библиотека' "$scratch/read"; then
    cat "$scratch/read" >&2
    exit 1
fi
