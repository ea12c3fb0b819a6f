#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz and runs them:
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
# TARGET is hexnumber, arithmetic, configfile, editor, sourcewords or arguments (default: all, each for
# SECONDS, default 60). Each run starts from the seed corpus fuzz/corpus/TARGET
# and grows its own corpus in build-fuzz/corpus/TARGET; an input that breaks
# an invariant or crashes lands in build-fuzz/findings/TARGET/. Copy a small
# finding into fuzz/corpus/TARGET/ once it is fixed, so that the suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
seconds="${2:-60}"
targets=(hexnumber arithmetic configfile editor sourcewords arguments)
if [ "$which" != all ]; then
    targets=("$which")
fi

cc="${CC:-clang-14}"
cxx="${CXX:-clang++-14}"
if ! command -v "$cxx" >/dev/null; then
    echo "fuzz.sh needs clang with libFuzzer: apt-get install clang-14 libclang-rt-14-dev" >&2
    exit 2
fi

CC="$cc" CXX="$cxx" cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRFM_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz-}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
status=0
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
    echo "== $target for $seconds s"
    "build-fuzz/bin/fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target/" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" || status=1
done
exit $status
