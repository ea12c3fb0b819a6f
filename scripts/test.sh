#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a plain build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

echo "== plain build"
scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

echo "== sanitizer build"
scripts/build.sh build-asan -DRFM_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
