#!/bin/sh
# Decodes the source fixture with standard output and standard error into one
# file, as a user's terminal or `2>&1` shows them: each note on a word stands
# where its word is, between the entries before and after it, although the
# entries of a source go out in blocks.
# Usage: notes-among-entries.sh FIXTURES PATH-TO-rfm-words PATH-TO-Tarnwick
set -u
fixtures="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp "$fixtures/radio.c" "$folder/"
cd "$folder" || exit 1
# The entry of line 9, the note on line 10's word, the comment line of line 11.
printf 'A620\n\nradio.c:10: 2DD4 is not an RFM12B command\n;radio.c:11\n' >expected
for run in "$2 decode --module rfm12b radio.c" "$3 --decode radio.c --settings $folder/none.cfg"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $run >both 2>&1
    grep -n -x -F 'A620' both >/dev/null || { cat both; fail "$run: no entry A620"; }
    line=$(grep -n -x -F 'A620' both | head -n 1 | cut -d: -f1)
    tail -n "+$line" both | head -n 4 | cmp -s - expected \
        || { cat both; fail "$run: the note on line 10 does not stand between the entries of lines 9 and 11"; }
done
echo "ok"
