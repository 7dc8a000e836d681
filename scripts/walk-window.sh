#!/usr/bin/env bash
# Walks the window as a user would, with real input events, on a Russian desktop, and takes a
# picture at each step worth looking at:
#
#   scripts/walk-window.sh [BUILD_DIR] [OUT_DIR] [SCALE]
#
# SCALE is QT_SCALE_FACTOR (1 by default; 1.5 is a laptop at 150 %). The screen is 1600 × 1000 with
# a window manager (openbox), so that title bars and window placement are as on a desktop. The
# pictures:
#   prompt-open.png         "Сохранить изменения?" before "Открыть" replaces typed input
#   failed-open-box.png     the message of a file that does not open, over the window
#   failed-open-window.png  the window after it, as it was before
#   pasted-block.png        a block pasted with Ctrl+V into the stage table
#   undo-paste.png          the same after Ctrl+Z
#   failed-run.png          the main results after a run that stopped
#   stale-after-failed.png  the same after a cell was retyped
#   results-flow-07.png, additional-flow-07.png  example 1 at G/G0 0,7, calculated
#   cancelled-sweep.png     the characteristics of a sweep cancelled part way
#   input-small.png         the input page in a window smaller than the page
#   diagnosis-window.png    "Диагностика проточной части", fitted to the screen
# Needs xvfb, xdotool, openbox, ImageMagick and xclip; installs those that are missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mkdir -p "${2:-walk}"
out=$(cd "${2:-walk}" && pwd)
scale=${3:-1}

if [[ ${WALK_INSIDE_DISPLAY:-} != 1 ]]; then
    needed=()
    for tool in xvfb-run:xvfb xdotool:xdotool openbox:openbox import:imagemagick xclip:xclip; do
        command -v "${tool%%:*}" >/dev/null || needed+=("${tool##*:}")
    done
    if ((${#needed[@]})); then
        "$root/scripts/install-packages.sh" "${needed[@]}"
    fi
    WALK_INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$out" "$scale"
fi

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_SCALE_FACTOR=$scale
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A user's first start: no remembered choices.
export XDG_CONFIG_HOME=$scratch/config
openbox >/dev/null 2>&1 &
sleep 1
"$build/cli/offdesign-cli" example 1 -o "$scratch/example-1.iqx" >/dev/null
printf 'garbage\r\nmore garbage\r\n' >"$scratch/garbage.iqx"

app=
window=
# Starts the program on the example's file and waits for its window.
start() {
    "$build/app/offdesign" "$scratch/example-1.iqx" >/dev/null 2>&1 &
    app=$!
    window=$(xdotool search --sync --onlyvisible --name "example-1" | head -1)
    sleep 1
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}
shot() {
    sleep "${2:-0.7}"
    import -window root "$out/$1.png"
    echo "wrote $out/$1.png"
}
# A click at a point of the main window given in the design's pixels (scale 1).
click() {
    xdotool mousemove --window "$window" "$(awk "BEGIN{print int($1*$scale)}")" \
        "$(awk "BEGIN{print int($2*$scale)}")" click 1
    sleep 0.4
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }

# The places, in the design's pixels from the main window's top left.
flow_ratio_field=(842 262)    # G/G0
stage_cell=(694 374)          # Fi01 of stage 4
main_results_tab=(206 31)
additional_results_tab=(385 31)
input_tab=(65 31)

start
click "${flow_ratio_field[@]}"
keys ctrl+a
type_text "0,7"
keys ctrl+o
shot prompt-open
keys Escape
stop

start
keys F9
sleep 1
keys ctrl+o
sleep 1
type_text "$scratch/garbage.iqx"
keys Return
shot failed-open-box
keys Return
shot failed-open-window
stop

start
printf '0,97\t0,96\n0,95\t0,94\n' | xclip -selection clipboard
click "${stage_cell[@]}"
keys ctrl+v
shot pasted-block
keys ctrl+z
shot undo-paste
stop

start
click "${stage_cell[@]}"
type_text "абв"
keys Return
keys F9
sleep 1
keys Return   # the error box
click "${main_results_tab[@]}"
shot failed-run
click "${input_tab[@]}"
click "${stage_cell[@]}"
type_text "0,974"
keys Return
click "${main_results_tab[@]}"
shot stale-after-failed
stop

start
click "${flow_ratio_field[@]}"
keys ctrl+a
type_text "0,7"
keys F9
click "${main_results_tab[@]}"
shot results-flow-07
click "${additional_results_tab[@]}"
shot additional-flow-07
stop

start
keys alt+Cyrillic_ef Cyrillic_ha   # Файл › Характеристики...
sleep 1.5
# The dialog: G/G0 0,1 … 1,2 by 0,001 at n 45, 50 and 55, each mode by the exact method: 3303
# modes, long enough to cancel part way.
keys Tab ctrl+a
type_text "0,1"
keys Tab ctrl+a
type_text "1,2"
keys Tab ctrl+a
type_text "0,001"
keys Tab space
keys Tab Tab Tab Tab Tab space
keys Return
sleep 1.5
keys Escape   # "Отмена" of the progress
sleep 3
shot cancelled-sweep 1
stop

start
xdotool windowsize "$window" 700 420
shot input-small
stop

start
keys alt+Cyrillic_ef Cyrillic_ghe   # Файл › Диагностика проточной части...
shot diagnosis-window 1.5
stop
