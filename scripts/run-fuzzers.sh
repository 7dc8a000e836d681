#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang and runs each for a bounded time.
# Fails on any crash, sanitizer report, timeout or memory blow-up.
#
#   scripts/run-fuzzers.sh [SECONDS_PER_TARGET]
#
# Environment: OFFDESIGN_FUZZ_BUILD_DIR (default build-fuzz in the repository), CXX (default
# clang++). New inputs go to a temporary corpus; the seeds under fuzz/corpus are only read.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${OFFDESIGN_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
compiler=${CXX:-clang++}
targets=(input_file detailed_import number_text number_format calculation)

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOFFDESIGN_BUILD_FUZZ=ON \
    -DOFFDESIGN_BUILD_APP=OFF \
    -DOFFDESIGN_BUILD_TESTS=OFF \
    -DOFFDESIGN_BUILD_BENCH=OFF \
    -DOFFDESIGN_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
for target in "${targets[@]}"; do
    corpus=$(mktemp -d)
    echo "== fuzz_$target: ${seconds} s"
    if ! "$build/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        "$corpus" "$root/fuzz/corpus/$target"; then
        echo "fuzz_$target FAILED; the input is in $artifacts" >&2
        status=1
    fi
    rm -rf "$corpus"
done
exit "$status"
