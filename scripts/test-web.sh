#!/usr/bin/env bash
# Tests the built page (scripts/build-web.sh) in Debian's Chromium against the native
# command-line tool, and leaves screenshots and the measured figures beside it.
#     scripts/test-web.sh PAGE_DIR [BUILD_DIR]        (BUILD_DIR: the native build, default build)
# Installs Chromium and the tests' playwright-core (pinned in web/tests/package-lock.json; it
# never downloads a browser) first.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# < 1 || $# > 2)); then
    echo "usage: scripts/test-web.sh PAGE_DIR [BUILD_DIR]" >&2
    exit 2
fi
page_dir=$(realpath "$1")
build_dir=$(realpath "${2:-build}")

./scripts/install-packages.sh chromium
# npm comes with the machine's node where that is not Debian's own.
command -v npm >/dev/null || ./scripts/install-packages.sh npm
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)

export OFFDESIGN_PAGE="$page_dir/index.html"
export OFFDESIGN_CLI="$build_dir/cli/offdesign-cli"
export OFFDESIGN_WEB_SHOTS="$page_dir/screenshots"
export OFFDESIGN_SOURCE_DIR=$PWD
# The tool writes its numbers with the comma the page writes in Russian.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
node --test --test-reporter=spec web/tests/
