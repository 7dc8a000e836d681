#!/usr/bin/env bash
# Builds the Debian package in a configured and built build folder and checks it without
# installing it: the files it must hold, the desktop entry, the AppStream metainfo, the icons'
# sizes, the manual pages at terminal widths, the file types, the examples, and lintian.
#     scripts/check-package.sh [build dir]        (default: build)
# Installs the checking tools first (scripts/install-deps.sh --package-checks); needs root for that.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
./scripts/install-deps.sh --package-checks

# The page goes in when it is built; build it unless it is.
[[ -f $build_dir/page/index.html ]] || ./scripts/build-web.sh "$build_dir/page"

rm -f "$build_dir"/offdesign_*.deb
(cd "$build_dir" && cpack -G DEB)
shopt -s nullglob
debs=("$build_dir"/offdesign_*.deb)
if ((${#debs[@]} != 1)); then
    echo "check-package: expected one offdesign_*.deb in $build_dir, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}

echo "-- contents of $(basename "$deb")"
listing=$(dpkg-deb -c "$deb")
echo "$listing"
required=(
    ./usr/bin/offdesign
    ./usr/bin/offdesign-cli
    ./usr/libexec/offdesign/offdesign-cli-report
    ./usr/share/applications/offdesign.desktop
    ./usr/share/icons/hicolor/scalable/apps/offdesign.svg
    ./usr/share/icons/hicolor/16x16/apps/offdesign.png
    ./usr/share/icons/hicolor/24x24/apps/offdesign.png
    ./usr/share/icons/hicolor/32x32/apps/offdesign.png
    ./usr/share/icons/hicolor/48x48/apps/offdesign.png
    ./usr/share/icons/hicolor/64x64/apps/offdesign.png
    ./usr/share/icons/hicolor/128x128/apps/offdesign.png
    ./usr/share/icons/hicolor/256x256/apps/offdesign.png
    ./usr/share/metainfo/org.example.offdesign.metainfo.xml
    ./usr/share/bash-completion/completions/offdesign-cli
    ./usr/share/mime/packages/offdesign.xml
    ./usr/share/doc/offdesign/copyright
    ./usr/share/doc/offdesign/changelog.gz
    ./usr/share/man/man1/offdesign.1.gz
    ./usr/share/man/man1/offdesign-cli.1.gz
    ./usr/share/offdesign/examples/example-1.iqx
    ./usr/share/offdesign/examples/example-2.iqx
    ./usr/share/offdesign/examples/example-1-measurements.csv
    ./usr/share/offdesign/examples/example-2-history.csv
    ./usr/share/offdesign/web/index.html
    ./usr/share/lintian/overrides/offdesign
)
paths=$(awk '{print $6}' <<<"$listing")
missing=0
for path in "${required[@]}"; do
    if ! grep -qxF "$path" <<<"$paths"; then
        echo "check-package: MISSING from the package: $path" >&2
        missing=1
    fi
done
for path in $paths; do
    case $path in
    */offdesign-screenshot | *test* | *bench*)
        echo "check-package: must not be packaged: $path" >&2
        missing=1
        ;;
    esac
done
((missing == 0)) || exit 1

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

echo "-- desktop-file-validate"
desktop-file-validate "$unpacked/usr/share/applications/offdesign.desktop"

echo "-- AppStream metainfo"
# Offline: the screenshots' addresses are checked for their form, not fetched.
appstreamcli validate --no-net --pedantic \
    "$unpacked/usr/share/metainfo/org.example.offdesign.metainfo.xml"

echo "-- icons"
# Each PNG is the size its folder says.
for icon in "$unpacked"/usr/share/icons/hicolor/*x*/apps/offdesign.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    if ! file -b "$icon" | grep -qF ", ${size%x*} x ${size#*x}, "; then
        echo "check-package: $icon is not $size: $(file -b "$icon")" >&2
        exit 1
    fi
done
echo "the icons have their sizes"

echo "-- manual pages"
# At the widths terminals have, no path, option or command is broken with a hyphen (U+2010),
# and groff has nothing to say about the pages.
hyphen=$(printf '\xe2\x80\x90')
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
    for width in 80 100 132; do
        text=$(MANWIDTH=$width LC_ALL=ru_RU.UTF-8 man --warnings -l "$page" 2>&1)
        if grep -qF -e "$hyphen" -e warning <<<"$text"; then
            echo "check-package: $(basename "$page") at $width columns:" >&2
            grep -F -e "$hyphen" -e warning <<<"$text" >&2
            exit 1
        fi
    done
    echo "$(basename "$page") reads at 80 to 132 columns"
done

echo "-- file types"
# The MIME database built from our XML alone must map both extensions to our types.
XDG_DATA_DIRS="$unpacked/usr/share" update-mime-database "$unpacked/usr/share/mime"
for glob in 'application/x-offdesign-input:*.iqx' 'application/x-offdesign-detailed-calculation:*.rpd'; do
    if ! grep -qxF "$glob" "$unpacked/usr/share/mime/globs"; then
        echo "check-package: the MIME database lacks $glob" >&2
        exit 1
    fi
done
echo "*.iqx and *.rpd have their types"

echo "-- the examples"
# Each installed example must be a data set the packaged tool calculates.
for example in "$unpacked"/usr/share/offdesign/examples/*.iqx; do
    "$unpacked/usr/bin/offdesign-cli" calc "$example" >/dev/null
    echo "$(basename "$example") calculates"
done
# The installed measurements find the stage they were made with narrowed.
diagnosis=$("$unpacked/usr/bin/offdesign-cli" diagnose \
    "$unpacked/usr/share/offdesign/examples/example-1.iqx" \
    --measurements "$unpacked/usr/share/offdesign/examples/example-1-measurements.csv" \
    --decimal-point)
grep -q 'Ступень 3: площадь -2\.9[0-9] %' <<<"$diagnosis"
echo "example-1-measurements.csv finds stage 3"
# The packaged tool finds its report program where the package put it.
"$unpacked/usr/bin/offdesign-cli" report --example 1 -o "$unpacked/report.pdf"
test -s "$unpacked/report.pdf"
echo "offdesign-cli report writes a PDF through offdesign-cli-report"

echo "-- lintian"
# The programs are built with Debian's hardening flags: lintian's hardening tags, which it
# reports only as information, count as failures here.
lintian_status=0
lintian_log=$(lintian --fail-on error --display-info "$deb") || lintian_status=$?
echo "$lintian_log"
((lintian_status == 0)) || exit "$lintian_status"
if grep -q 'hardening-' <<<"$lintian_log"; then
    echo "check-package: the programs lack Debian's hardening (see the hardening-* tags above)" >&2
    exit 1
fi
echo "check-package: $(basename "$deb") passed"
