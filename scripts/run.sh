#!/usr/bin/env bash
# Builds the desktop program and starts it, with an optional model file:
#   scripts/run.sh [MODEL.ker]        e.g. scripts/run.sh examples/shop.ker
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
model=()
[ $# -gt 0 ] && model=("$(realpath -m "$1")")
cd "$root"
source scripts/deps.sh
kdm_install_deps
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDM_TESTS=OFF -DKDM_BENCH=OFF \
  >/dev/null
cmake --build build/run -j"$(nproc)" --target kordm
exec build/run/kordm "${model[@]}"
