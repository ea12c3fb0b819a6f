#!/usr/bin/env bash
# Builds the Debian package of the programs from a release build:
# scripts/package.sh [DIR]   (DIR defaults to build-package; the .deb lands there)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir="${1:-build-package}"
# Debian's build flags with every hardening feature (fortified libc calls,
# stack protector, read-only relocations bound at start), their -O2 included:
# the release build type adds only NDEBUG, so that the package's code is
# optimised as the tested and measured builds are. At -O3 rfm-words' code
# grew by half, and so did the memory a short call maps of it. Given on
# every run, not only the first, so that an existing tree gets them too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_INSTALL_PREFIX=/usr \
    -DRFM_TESTS=OFF -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/*.deb
