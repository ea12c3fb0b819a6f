#!/usr/bin/env bash
# Builds every usual build type (Debug, Release, RelWithDebInfo, MinSizeRel)
# with each compiler, tests included and warnings as errors, one tree at a
# time in build-types/, each removed once it has built:
#   scripts/build-types.sh [COMPILER...]     (default: g++ clang++-14)
# Each optimisation level and compiler has warnings of its own (GCC at -O3
# sees into std::string, clang finds unused members), which the one build of
# scripts/test.sh does not meet. Eight builds take a while; run this before a
# release or after a change to the build, not with every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
compilers=("$@")
[ ${#compilers[@]} -gt 0 ] || compilers=(g++ clang++-14)
# clang++-N comes with Debian's package clang-N.
extra=()
for compiler in "${compilers[@]}"; do
    case "$compiler" in
    clang++-*) extra+=("clang-${compiler#clang++-}") ;;
    esac
done
scripts/setup.sh "${extra[@]}"
for compiler in "${compilers[@]}"; do
    command -v "$compiler" >/dev/null || { echo "no compiler $compiler" >&2; exit 2; }
done

mkdir -p build-types
failed=()
for compiler in "${compilers[@]}"; do
    for type in Debug Release RelWithDebInfo MinSizeRel; do
        dir="build-types/$compiler-$type"
        echo "== $compiler $type"
        if scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$compiler" >"$dir.log" 2>&1; then
            rm -rf "$dir" "$dir.log"
        else
            grep -E -m 20 "error|warning" "$dir.log" || tail -n 20 "$dir.log"
            failed+=("$compiler $type (log: $dir.log)")
            rm -rf "$dir"
        fi
    done
done
rmdir build-types 2>/dev/null || true
if [ ${#failed[@]} -gt 0 ]; then
    printf 'failed: %s\n' "${failed[@]}"
    exit 1
fi
echo "ok: ${compilers[*]}, every build type"
