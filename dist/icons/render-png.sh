#!/bin/sh
# Renders the PNGs of the icon from its SVG at the sizes of the hicolor theme that desktops ask
# for (menus 16 and 24, panels 32 and 48, launchers 64 and 128, software centres 256); run after
# changing the SVG and commit them all. Needs rsvg-convert (Debian package librsvg2-bin), which
# it installs when run as root.
set -eu
cd "$(dirname "$0")"
if ! command -v rsvg-convert >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "rsvg-convert is missing: apt-get install librsvg2-bin (as root)" >&2
        exit 2
    fi
    ../../scripts/install-packages.sh librsvg2-bin >/dev/null
fi
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "offdesign-$size.png" offdesign.svg
done
