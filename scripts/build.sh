#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh [--target NAME]... DIR [cmake options...]
# Our own builds treat warnings as errors; later options may change the build
# type or the compiler (CMAKE_CXX_COMPILER=clang++-14). Without --target the
# tree is configured and everything is built. With --target only the named
# targets are built, and the tree is configured only when it is new (a build
# configures itself again when a CMake file has changed).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
while [ "${1:-}" = "--target" ]; do
    targets+=(--target "$2")
    shift 2
done
dir="$1"
shift
if [ ${#targets[@]} -eq 0 ] || [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRFM_WERROR=ON "$@" >/dev/null
fi
cmake --build "$dir" "${targets[@]}" --parallel "$(nproc)"
