#!/usr/bin/env bash
# Builds and runs every test: a normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz harness for a
# short fixed time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# The servers the live-script suite starts for itself (never their system instances), the sqlite3
# program whose .schema dump is read back, and the browser and validator the documentation page
# is checked with.
kdm_install_deps postgresql-15 mariadb-server mariadb-client sqlite3 chromium tidy nodejs \
  unixodbc odbcinst odbc-postgresql odbc-mariadb libsqliteodbc
# Some Node.js builds bring npm within their own package.
command -v npm >/dev/null || kdm_install_deps npm

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

echo "== normal build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDM_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
# html-validate for the page's tests, at the versions of tests/web's lock, inside the build tree.
mkdir -p build/release/web-tools && cp tests/web/package.json tests/web/package-lock.json build/release/web-tools/
(cd build/release/web-tools && npm ci --no-audit --no-fund --loglevel=error)
(cd build/release && ctest -j"$jobs" --timeout 900)

echo "== sanitizer build"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKDM_SANITIZE=ON -DKDM_BENCH=OFF -DKDM_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build/asan -j"$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
(cd build/asan && ctest -j"$jobs" --timeout 1800)

if compgen -G "fuzz/fuzz_*.cpp" >/dev/null; then
  echo "== fuzz harnesses"
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKDM_FUZZ=ON -DKDM_UI=OFF -DKDM_WERROR=ON \
    -DKDM_TESTS=OFF -DKDM_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
  cmake --build build/fuzz -j"$jobs"
  for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    work=build/fuzz/corpus-$name
    rm -rf "$work" && mkdir -p "$work"
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
    # The reader's whole real scripts live once, with the tests that import them.
    if [ "$name" = fuzz_reverse ]; then cp tests/data/reverse/*.sql "$work/"; fi
    echo "-- $name"
    build/fuzz/"$name" -max_total_time="${KDM_FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=0 "$work" 2>build/fuzz/"$name".log || { tail -50 build/fuzz/"$name".log; exit 1; }
  done
fi
echo "all test stages passed"
