#!/bin/sh
# Renders the 256 px PNG of the icon from its SVG; run after changing the SVG and commit both.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
rsvg-convert --width 256 --height 256 --output offdesign-256.png offdesign.svg
