#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Fails on any crash, sanitizer report, timeout or memory blow-up.
#
#   scripts/run-fuzzers.sh [SECONDS_PER_TARGET]
#
# Environment: OFFDESIGN_FUZZ_BUILD_DIR (default build-fuzz in the repository), CXX (default
# clang++), OFFDESIGN_FUZZ_JOBS (parallel compile jobs, default 2), OFFDESIGN_FUZZ_CORPUS_DIR
# (optional: new inputs are kept in <dir>/<target> and a later run goes on from them; without it
# they go to a temporary corpus that is removed). The seeds under fuzz/corpus are only read; the
# README says how to merge a kept corpus into them. A target with a dictionary (fuzz/<target>.dict:
# the option names of a command line) is given it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OFFDESIGN_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
# libFuzzer takes a time of 0, or one that is not a number, as no limit at all.
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS_PER_TARGET], a whole number of seconds above 0" >&2
    exit 2
fi
compiler=${CXX:-clang++}
jobs=${OFFDESIGN_FUZZ_JOBS:-2}
targets=(input_file detailed_import number_text exact_decimal number_format calculation
         sweep_options report_options ik_search report_writer measurements xlsx_measurements)

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOFFDESIGN_BUILD_FUZZ=ON \
    -DOFFDESIGN_BUILD_APP=ON \
    -DOFFDESIGN_BUILD_TESTS=OFF \
    -DOFFDESIGN_BUILD_BENCH=OFF \
    -DOFFDESIGN_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
for target in "${targets[@]}"; do
    if [[ -n ${OFFDESIGN_FUZZ_CORPUS_DIR:-} ]]; then
        corpus="$OFFDESIGN_FUZZ_CORPUS_DIR/$target"
        mkdir -p "$corpus"
    else
        corpus=$(mktemp -d)
    fi
    dictionary=()
    [[ -f $root/fuzz/$target.dict ]] && dictionary=(-dict="$root/fuzz/$target.dict")
    echo "== fuzz_$target: ${seconds} s"
    # The report writer paints with Qt Gui on its offscreen platform.
    if ! QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$target" "${dictionary[@]}" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        "$corpus" "$root/fuzz/corpus/$target"; then
        echo "fuzz_$target FAILED; the input is in $artifacts" >&2
        status=1
    fi
    [[ -n ${OFFDESIGN_FUZZ_CORPUS_DIR:-} ]] || rm -rf "$corpus"
done
exit "$status"
