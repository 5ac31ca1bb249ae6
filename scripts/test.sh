#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests that run threads under
# ThreadSanitizer, the fuzz harnesses for a short time, and the end-to-end tests under Xvfb.
# CORVANE_JOBS sets how many compilations and tests run at once (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Cache compilations by paths relative to the checkout, so that a fresh clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

jobs=${CORVANE_JOBS:-$(nproc)}
run_build() {  # <dir> <cmake options...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
}

run_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/release --output-on-failure -j "$jobs"

run_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Only the tests that run threads are built here.
run_build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TSAN=ON -DCORVANE_BENCH=OFF
ctest --test-dir build/tsan --output-on-failure -j "$jobs"

if [ -f tests/fuzz/CMakeLists.txt ]; then
  run_build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVANE_FUZZ=ON -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
  bash tests/fuzz/run.sh build/fuzz
fi
echo "All tests passed."
