#!/bin/sh
# Counts the instructions of the calculation's workloads with callgrind: whole runs of both
# examples by the exact and the warm method, and the 100-mode sweeps of example 1 (G/G0 0.2 to
# 1.19 in steps of 0.01) with the exit and with the inlet held. Instruction counts do not move
# with the machine's load, unlike times. Sweeps are counted on one thread: callgrind counts the
# thread that starts the count, and the count of a sweep does not depend on its threads.
#
#   scripts/count-instructions.sh [BUILD_DIR] [--exact-sweeps] [--map]
#
# --exact-sweeps also counts the sweeps by the exact method (4.5 and 21.0 billion instructions:
# several minutes under callgrind); --map also times the 1,000-mode map on two threads, on the
# wall clock. Exits with status 1 when a sweep is over its target.
set -eu

build=build
exact_sweeps=no
map=no
for argument in "$@"; do
    case "$argument" in
        --exact-sweeps) exact_sweeps=yes ;;
        --map) map=yes ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        -*) echo "unknown option: $argument" >&2; exit 2 ;;
        *) build=$argument ;;
    esac
done

if ! command -v valgrind >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "valgrind is missing: apt-get install valgrind (as root)" >&2
        exit 2
    fi
    apt-get update -qq && apt-get install -y -qq valgrind >/dev/null
fi

workload="$build/bench/calc_workload"
if [ ! -x "$workload" ]; then
    cmake --build "$build" --target calc_workload
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0

# count NAME TARGET_MILLIONS ARGUMENTS...: prints the instructions of runWorkload alone.
count() {
    name=$1
    target=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
        --toggle-collect='*runWorkload*' "$workload" "$@" >"$out/stdout" 2>"$out/stderr"
    instructions=$(sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' "$out/stderr" | tr -d ,)
    millions=$(awk -v n="$instructions" 'BEGIN { printf "%.2f", n / 1e6 }')
    verdict=""
    if [ "$target" != "-" ]; then
        if awk -v n="$instructions" -v t="$target" 'BEGIN { exit !(n <= t * 1e6) }'; then
            verdict="target <= $target M: met"
        else
            verdict="target <= $target M: OVER"
            status=1
        fi
    fi
    printf '%-28s %12s M instructions   %s\n' "$name" "$millions" "$verdict"
    # The wall time under callgrind says nothing: left out.
    printf '%-28s %s\n' "" "$(sed 's/, [0-9.]* s wall//' "$out/stdout")"
}

count "exact run, example 1" - exact-run 1
count "exact run, example 2" - exact-run 2
count "warm run, example 1" - warm-run 1
count "warm run, example 2" - warm-run 2
count "sweep, exit held, warm" 500 sweep exit warm 1
count "sweep, inlet held, warm" 1000 sweep inlet warm 1
runs=$(sed -n 's/.*, \([0-9.]*\) runs per mode.*/\1/p' "$out/stdout")
if awk -v r="$runs" 'BEGIN { exit !(r <= 2) }'; then
    printf '%-28s %s\n' "" "runs per mode $runs: target <= 2 met"
else
    printf '%-28s %s\n' "" "runs per mode $runs: target <= 2 OVER"
    status=1
fi
if [ "$exact_sweeps" = yes ]; then
    count "sweep, exit held, exact" - sweep exit exact 1
    count "sweep, inlet held, exact" - sweep inlet exact 1
fi
if [ "$map" = yes ]; then
    printf '%-28s %s\n' "map, 1000 modes, 2 threads" "$("$workload" map 2)"
fi
exit $status
