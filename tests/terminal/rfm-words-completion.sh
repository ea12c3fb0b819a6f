#!/bin/bash
# The bash completion of rfm-words, as bash-completion loads it: commands
# first, then the modules after --module and each command's own options.
# Usage: rfm-words-completion.sh PATH-TO-rfm-words.bash
set -u
# shellcheck source=/dev/null
source "$1" || { echo "FAIL: the completion does not load"; exit 1; }
failures=0
# expect "WORDS..." "REPLIES"
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _rfm_words
    local got="${COMPREPLY[*]}"
    [ "$got" = "$2" ] || { echo "FAIL: '$1' completed to '$got', not '$2'"; failures=$((failures + 1)); }
}
expect "rfm-words m" "modules"
expect "rfm-words dec" "decode"
expect "rfm-words decode --module rfm1" "rfm12 rfm12b"
expect "rfm-words decode --module Qu" "Quessel"
expect "rfm-words pair --w" "--with"
expect "rfm-words decode --w" ""
expect "rfm-words import --d" "--dry-run"
expect "rfm-words export --format b" "bascom"
[ "$failures" -eq 0 ]
