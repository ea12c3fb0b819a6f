#!/bin/sh
# rfm-words links no Qt library, directly or through another library, and
# prints a decoded word without a display.
# Usage: rfm-words-links-no-qt.sh PATH-TO-rfm-words
set -u
program="$1"
fail() { echo "FAIL: $*"; exit 1; }

libraries=$(ldd "$program") || fail "ldd could not read $program"
echo "$libraries" | grep -i 'qt' && fail "rfm-words links the libraries above"
echo "$libraries" | grep -q 'libc\.so' || fail "ldd listed no C library: $libraries"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" decode --module rfm12b --no-comments C623 9850) \
    || fail "decode exited with $?"
[ "$out" = "$(printf 'C623\n\n9850')" ] || fail "decode printed: $out"
exit 0
