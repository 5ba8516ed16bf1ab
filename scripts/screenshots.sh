#!/usr/bin/env bash
# Screenshots of the running desktop program under Xvfb, with the example model: the physical
# view at attribute level and the logical view at definition level.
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
  build/screens/test_shell --gtest_filter=ShellTest.ScreenshotsOfTheRunningProgram
# Only the window: the empty screen around it is cut away.
for png in "$out"/kordm-*.png; do
  convert "$png" -trim +repage "$png"
done
ls -l "$out"/kordm-*.png
