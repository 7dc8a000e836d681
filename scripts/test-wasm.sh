#!/usr/bin/env bash
# The Qt-free libraries in WebAssembly, as the page runs them: built from the same sources with
# Debian's emscripten (emcmake), their core tests run under node (a test that needs processes,
# threads, a locale or a kernel's files skips, saying why), then the tool built for node compared
# with the native one: single runs byte for byte, sweeps and a diagnosis number for number.
#
#   scripts/test-wasm.sh [NATIVE_BUILD_DIR] [WASM_BUILD_DIR]      (build and build-wasm)
#
# The native build must already be built (the README's test command builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
wasm=${2:-build-wasm}

./scripts/install-packages.sh emscripten

emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$wasm"
ctest --test-dir "$wasm" -L core --output-on-failure

tool=("$native/cli/offdesign-cli")
wasm_tool=(node --no-experimental-fetch "$wasm/cli/offdesign-cli.js")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Standard output, standard error and the status of one run, into $1.out, .err and .status.
run() {
    local into=$1
    shift
    local status=0
    "$@" >"$into.out" 2>"$into.err" || status=$?
    echo "$status" >"$into.status"
}

identical_runs=0
# The same bytes on standard output and error, and the same status, from both tools.
identical() {
    run "$scratch/native" "${tool[@]}" "$@"
    run "$scratch/wasm" "${wasm_tool[@]}" "$@"
    for part in out err status; do
        if ! cmp -s "$scratch/native.$part" "$scratch/wasm.$part"; then
            echo "test-wasm: offdesign-cli $* differs from the native tool ($part)" >&2
            exit 1
        fi
    done
    identical_runs=$((identical_runs + 1))
}

# The same JSON from both tools but for numbers, which may differ relatively by TOLERANCE: the
# maths libraries (glibc's and emscripten's) round pow, exp and log differently in the last bit.
within() {
    local tolerance=$1
    shift
    run "$scratch/native" "${tool[@]}" "$@"
    run "$scratch/wasm" "${wasm_tool[@]}" "$@"
    cmp -s "$scratch/native.status" "$scratch/wasm.status" || {
        echo "test-wasm: offdesign-cli $* ends otherwise than the native tool" >&2
        exit 1
    }
    python3 - "$scratch/native.out" "$scratch/wasm.out" "$tolerance" "offdesign-cli $*" <<'EOF'
import json, sys

native, wasm, tolerance, what = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
largest, where, numbers = 0.0, "", 0

def walk(a, b, path):
    global largest, where, numbers
    if isinstance(a, dict) and isinstance(b, dict) and a.keys() == b.keys():
        for key in a:
            walk(a[key], b[key], path + "/" + key)
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            walk(x, y, "%s[%d]" % (path, i))
    elif type(a) in (int, float) and type(b) in (int, float):
        numbers += 1
        d = abs(a - b) / max(abs(a), abs(b)) if a != b else 0.0
        if d > largest:
            largest, where = d, path
    elif a != b:
        sys.exit("test-wasm: %s differs from the native tool at %s" % (what, path or "/"))

walk(json.load(open(native)), json.load(open(wasm)), "")
print("%s: %d numbers, largest relative difference %.3g%s"
      % (what, numbers, largest, " (" + where + ")" if where else ""))
if largest > tolerance:
    sys.exit("test-wasm: more than %g" % tolerance)
EOF
}

for example in 1 2; do
    for separator in --decimal-comma --decimal-point; do
        identical calc --example "$example" "$separator"
        identical calc --example "$example" --format json "$separator"
        identical calc --example "$example" --format csv --sheet additional "$separator"
        identical calc --example "$example" -o - "$separator"
    done
done
for file in fuzz/corpus/input_file/*.iqx; do
    identical calc "$file" --format json
done
for file in fuzz/corpus/detailed_import/*.rpd; do
    identical import "$file" -o -
done
# The pictures, as the page will draw them.
for example in 1 2; do
    "${tool[@]}" calc --example "$example" --svg "$scratch/native-svg-$example" >/dev/null
    "${wasm_tool[@]}" calc --example "$example" --svg "$scratch/wasm-svg-$example" >/dev/null
    diff -r "$scratch/native-svg-$example" "$scratch/wasm-svg-$example" >/dev/null || {
        echo "test-wasm: the SVG pictures of example $example differ from the native tool's" >&2
        exit 1
    }
    identical_runs=$((identical_runs + 1))
done
echo "test-wasm: $identical_runs single runs byte for byte the native tool's"

# 100 modes each: G/G0 alone, G/G0 and n together, and each mode by the exact method; the diagnosis's
# fit, whose residuals are small differences of large pressures, within 1e-6 of them.
within 1e-12 sweep --example 1 --flow 0.21:1.2:0.01 --format json
within 1e-12 sweep --example 2 --flow 0.5:1.4:0.1 --speed 40:58:2 --format json
within 1e-12 sweep --example 1 --flow 0.21:1.2:0.01 --exact --format json
within 1e-6 diagnose --example 1 --measurements dist/examples/example-1-measurements.csv \
    --format json
