#!/usr/bin/env bash
# Sets up, builds and starts a program: scripts/run.sh [Tarnwick]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-Tarnwick}"
scripts/setup.sh
scripts/build.sh build
exec "build/bin/$program"
