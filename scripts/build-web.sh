#!/usr/bin/env bash
# Builds the page into OUT/: one index.html with the engine (the Qt-free libraries compiled to
# WebAssembly by Debian's emscripten) inside, which opens from the folder (file://) in any
# browser. With --zip FILE it also packs OUT/ into FILE, the page for those without the package.
#     scripts/build-web.sh OUT [--zip FILE]
# Installs what it needs first (Debian's emscripten and node; needs root for that). The
# WebAssembly build folder is $OFFDESIGN_WASM_BUILD_DIR: by default build-web, the engine's own
# (without the tests); CI passes scripts/test-wasm.sh's build-wasm, whose libraries are built.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# != 1 && $# != 3)) || { (($# == 3)) && [[ $2 != --zip ]]; }; then
    echo "usage: scripts/build-web.sh OUT [--zip FILE]" >&2
    exit 2
fi
out=$1
zip=${3:-}
build_dir=${OFFDESIGN_WASM_BUILD_DIR:-build-web}

./scripts/install-packages.sh emscripten nodejs cmake ninja-build libeigen3-dev

if [[ ! -f $build_dir/build.ninja ]]; then
    emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DOFFDESIGN_BUILD_TESTS=OFF
fi
cmake --build "$build_dir" -j"${OFFDESIGN_JOBS:-4}" --target offdesign_engine

mkdir -p "$out"
node web/tools/assemble.mjs web/src "$build_dir/web/engine.js" \
    dist/examples/example-1-measurements.csv "$out/index.html"
if [[ -n $zip ]]; then
    # The folder as the zip holds it: offdesign-web/index.html and the licence.
    staging=$(mktemp -d)
    trap 'rm -rf "$staging"' EXIT
    mkdir "$staging/offdesign-web"
    cp "$out/index.html" "$staging/offdesign-web/"
    cp LICENSE "$staging/offdesign-web/LICENSE.txt"
    rm -f "$zip"
    zip_path=$(realpath -m "$zip")
    (cd "$staging" && cmake -E tar cf "$zip_path" --format=zip offdesign-web)
    echo "$zip"
fi
