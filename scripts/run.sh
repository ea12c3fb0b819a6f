#!/usr/bin/env bash
# Sets up, builds and starts a program: scripts/run.sh [Tarnwick]
# Only the program itself is built, not the tests and tools.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-Tarnwick}"
scripts/setup.sh
scripts/build.sh --target "$program" build
exec "build/bin/$program"
