#!/usr/bin/env bash
# Screenshots of the running desktop program under Xvfb, with the example model: the physical
# view at attribute level and the logical view at definition level; then the program started by
# the run command under a window manager and driven by real X events (see the second part).
#   scripts/screenshots.sh [OUTPUT_FOLDER]     (default: docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")
mkdir -p "$out"
source scripts/deps.sh
kdm_install_deps xvfb imagemagick
cmake -S . -B build/screens -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDM_BENCH=OFF >/dev/null
cmake --build build/screens -j"$(nproc)" --target test_shell
export KORDM_PROFILE=$PWD/build/screens/screens-profile/win.ini
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KDM_SCREENSHOT_DIR="$out" \
  build/screens/test_shell --gtest_filter="ShellTest.ScreenshotsOf*"
# Only the window: the empty screen around it is cut away.
for png in "$out"/kordm-*.png; do
  convert "$png" -trim +repage "$png"
done
ls -l "$out"/kordm-*.png

# The program as a person drives it: started by the README's run command under Xvfb with a window
# manager, given real X events by xdotool. Checks the cycle message (no box follows the pointer
# after it), the wheel and Ctrl+S, and photographs the status bar, "Find entity" and the recent
# files. The positions below are those of the example model in a maximised 1280 x 800 window.
kdm_install_deps xvfb openbox xdotool imagemagick
work=$(mktemp -d)
cp examples/shop.ker "$work/shop.ker"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
DISPLAY=$display QT_QPA_PLATFORM=xcb KORDM_PROFILE="$work/profile/win.ini" \
  bash scripts/run.sh "$work/shop.ker" >"$work/kordm.log" 2>&1 &
program=$!
stop() {
  kill "$program" "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
export DISPLAY=$display
for _ in $(seq 1 120); do
  xdotool search --name "Kor Data Modeller" >/dev/null 2>&1 && break
  sleep 1
done
sleep 2
shot() { import -window root "$1"; }
# Two more names in the recent files.
for name in shop-2026 warehouse; do
  xdotool key ctrl+shift+s; sleep 1
  xdotool key ctrl+a; xdotool type --delay 20 "$work/$name.ker"; xdotool key Return; sleep 1
done
xdotool key ctrl+o; sleep 1
xdotool key ctrl+a; xdotool type --delay 20 "$work/shop.ker"; xdotool key Return; sleep 1
# The cycle: ORDERS as parent of CUSTOMER, whose child it is. The message takes the click.
xdotool mousemove 700 500 click 3; sleep 0.7
xdotool mousemove 787 557 click 1; sleep 0.5    # "New relationship FK"
xdotool mousemove 100 300 click 1; sleep 0.5    # ORDERS
xdotool mousemove 130 100 click 1; sleep 0.8    # CUSTOMER: "Incorrect relation - cycle"
shot "$out/kordm-cycle-message.png"
xdotool key Return; sleep 0.5
xdotool mousemove 500 550; sleep 0.3; xdotool mousemove 600 600; sleep 0.5
# A drag of PRODUCT is a change; Ctrl+S writes it, and CUSTOMER still stands where it stood.
before=$(stat -c %Y "$work/shop.ker")
sleep 1
xdotool mousemove 485 68 mousedown 1; sleep 0.2
xdotool mousemove 495 68; sleep 0.2; xdotool mousemove 505 68; sleep 0.2; xdotool mouseup 1
sleep 0.3
xdotool key ctrl+s; sleep 1
[ "$(stat -c %Y "$work/shop.ker")" != "$before" ] || { echo "Ctrl+S did not save"; exit 1; }
cmake --build build/run -j"$(nproc)" --target kdm >/dev/null
build/run/kdm show "$work/shop.ker" --json | python3 -c '
import json, sys
at = {t["tableName"]: (t["x"], t["y"]) for t in json.load(sys.stdin)["entities"]}
if at["CUSTOMER"] != (20, 20): sys.exit("CUSTOMER moved after the cycle message: %s" % (at["CUSTOMER"],))
if at["PRODUCT"] != (400, 20): sys.exit("the drag of PRODUCT was not saved: %s" % (at["PRODUCT"],))
print("cycle message, drag and Ctrl+S: as expected")'
# The wheel: three notches down scroll 180 pixels.
xdotool mousemove 600 400
for _ in 1 2 3; do xdotool click 5; sleep 0.15; done
sleep 0.5
shot "$work/wheel.png"
xdotool key Home; sleep 0.3
shot "$out/kordm-status-bar.png"
xdotool key ctrl+f; sleep 1
xdotool type --delay 60 "ord"; sleep 0.5    # into the filter field, which has the focus
shot "$out/kordm-find-entity.png"
xdotool key Return; sleep 0.5
xdotool mousemove 28 28 click 1; sleep 0.6
shot "$out/kordm-recent-files.png"
xdotool key Escape
ls -l "$out"/kordm-cycle-message.png "$out"/kordm-status-bar.png "$out"/kordm-find-entity.png \
  "$out"/kordm-recent-files.png
