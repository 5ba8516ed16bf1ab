#!/usr/bin/env bash
# Builds the command-line tool kdm and shows the SQL script of the example
# model examples/shop.ker (installs the Debian packages it needs with apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kdm_install_deps
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDM_UI=OFF -DKDM_TESTS=OFF \
  -DKDM_BENCH=OFF >/dev/null
cmake --build build/run --target kdm -j"$(nproc)"
build/run/kdm sql examples/shop.ker
