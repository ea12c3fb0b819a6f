#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a plain build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. Needs no display.
#   scripts/test.sh --quick   the developer's loop: the plain build of what
#                             the unit and model tests need, and those tests
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

if [ "${1:-}" = "--quick" ]; then
    echo "== plain build, unit and model tests"
    scripts/build.sh --target quick-tests build
    ctest --test-dir build --output-on-failure --parallel "$(nproc)" -L '^(unit|model)$'
    exit 0
fi

echo "== plain build"
scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

echo "== sanitizer build"
scripts/build.sh build-asan -DRFM_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
