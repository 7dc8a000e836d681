#!/bin/sh
# Pictures of the window's pages under a virtual display: scripts/screenshot.sh [build dir] [out dir]
# Needs xvfb (xvfb-run) and the offdesign-screenshot target built.
set -eu
build_dir=${1:-build}
out_dir=${2:-screenshots}
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/app/offdesign-screenshot" "$out_dir"
