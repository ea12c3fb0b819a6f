#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh DIR [cmake options...]
# Our own builds treat warnings as errors; later options may change the build
# type or the compiler (CMAKE_CXX_COMPILER=clang++-14).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRFM_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
