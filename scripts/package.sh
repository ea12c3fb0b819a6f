#!/usr/bin/env bash
# Builds the Debian package of the four programs from a release build:
# scripts/package.sh [DIR]   (DIR defaults to build-package; the .deb lands there)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir="${1:-build-package}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DRFM_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/*.deb
