#!/usr/bin/env bash
# Writes apps/rfm-words/run-order.txt, the order in which the link lays out
# rfm-words' functions: first those that short calls run, the ones that most
# of them run leading.
#   scripts/run-order.sh [BUILD_DIR...]    (default: build)
# Give both the tree that the tests and the bench use and the release tree
# that the package is made from (scripts/package.sh builds it in
# build-package): their optimisation levels inline and clone functions
# differently, so each runs functions of names the other has not, and the
# file serves both when it lists the functions of each.
#
# A call of rfm-words lives for a few milliseconds, and most of the memory it
# takes above a bare C++ program is its own machine code: the kernel maps the
# neighbours of every page that runs, 64 KB at a time, so code that runs
# scattered among code that does not maps nearly the whole program. Laid out
# together, the code a call runs maps a few such runs. The file lists the
# functions that the calls below run under valgrind, commonest calls first:
# each call brings in the functions that no call before it ran, and of these
# the ones that more calls run come first, so that the start, the options and
# the decoder lead, and one module's own code follows them. Run this again
# when the code has changed much; a name that is no longer in the program is
# passed over by the link, and a function that is not named is laid out after
# the named ones, so an old file costs memory, never correctness.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh valgrind python3
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(build)
fixtures=tests/terminal/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=0
record() {
    runs=$((runs + 1))
    valgrind --tool=callgrind --callgrind-out-file="$work/$tree.$runs.out" --compress-strings=no --demangle=no \
        "$tool" "$@" </dev/null >/dev/null 2>&1 || true
}
tree=0
for dir in "${dirs[@]}"; do
    scripts/build.sh --target rfm-words "$dir"
    tree=$((tree + 1))
    tool="$dir/bin/rfm-words"
    nm --defined-only "$tool" >"$work/$tree.nm"
    runs=0
    settings="$work/settings.cfg"
    rm -f "$settings"
    modules=(rfm12b rfm12 rfm01 rfm02)
    # The commonest calls first: a few words decoded, then a source file
    # read, then the other modes.
    for module in "${modules[@]}"; do
        record decode --module "$module" C623 9850
    done
    for module in "${modules[@]}"; do
        record decode --module "$module" "$fixtures/radio.c"
        record summary --module "$module" "$fixtures/radio.c"
        record export --module "$module" "$fixtures/radio.c"
        record listing --module "$module"
    done
    for module in "${modules[@]}"; do
        record decode --module "$module" C623 --json
        record diff --module "$module" "$fixtures/radio.c" "$fixtures/radio.bas"
        record import --module "$module" --settings "$settings" "$fixtures/radio.c"
        record pair --module "$module" "$fixtures/radio.c" --with "rfm12b:$fixtures/radio.c"
        record decode --module "$module" --help
    done
    record decode "$fixtures/radio.c"
    record decode "$fixtures/radio.asm"
    record modules
    record --help
    record --version
    record decode --no-such-option
done

python3 - "$work" "$runs" "$tree" >apps/rfm-words/run-order.txt <<'EOF'
import sys
work, runs, trees = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
count, first, defined = {}, {}, set()
for tree in range(1, trees + 1):
    # The functions that this rfm-words defines: only these can be laid out.
    ours_defined = set()
    for line in open(f"{work}/{tree}.nm"):
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTwW":
            ours_defined.add(fields[2])
    defined |= ours_defined
    for run in range(1, runs + 1):
        seen, ours = set(), False
        for line in open(f"{work}/{tree}.{run}.out", errors="replace"):
            if line.startswith("ob="):
                ours = line[3:].strip().endswith("/rfm-words")
            elif ours and line.startswith("fn="):
                seen.add(line[3:].strip())
        for name in seen & ours_defined:
            count[name] = count.get(name, 0) + 1
            first[name] = min(first.get(name, run), run)
# The C runtime's start, which valgrind does not name as the program's.
start = [name for name in ("_start", "deregister_tm_clones", "register_tm_clones", "__do_global_dtors_aux",
                           "frame_dummy") if name in defined]
print("# rfm-words' functions in the order of the first call below that runs them,")
print("# and of those that one call brings in, the ones that most calls run first;")
print("# written by scripts/run-order.sh, read by the link (apps/rfm-words/CMakeLists.txt).")
for name in start + sorted(set(count) - set(start), key=lambda n: (first[n], -count[n], n)):
    print(name)
EOF
echo "$(grep -vc '^#' apps/rfm-words/run-order.txt) functions in apps/rfm-words/run-order.txt"
