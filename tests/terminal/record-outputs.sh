#!/bin/bash
# Records what the command-line tools print for a fixed set of argument lines:
# standard output, standard error and exit status of each, and the settings
# file after each import. Run it on two builds and compare the folders with
# `diff -r` to see that a change of the terminal code changed no byte.
#
# Usage: record-outputs.sh BIN-DIR OUT-DIR [WORK-DIR]
#   BIN-DIR  holds Tarnwick, Pellinor, Orvanne, Quessel (and rfm-words, when
#            built; its lines are recorded too)
#   OUT-DIR  gets one file a line and a program
#   WORK-DIR where the programs are copied and run (default /tmp/rfm-record);
#            the help texts name it, so keep it the same for both builds
set -u
bin=$(cd "$1" && pwd)
out="$2"
work="${3:-/tmp/rfm-record}"
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
rm -rf "$work" "$out"
mkdir -p "$work/bin" "$work/data" "$out"
for p in Tarnwick Pellinor Orvanne Quessel rfm-words; do
    [ -x "$bin/$p" ] && cp "$bin/$p" "$work/bin/$p"
done
cp "$fixtures"/radio.* "$work/data/"
cd "$work/data" || exit 1
export LC_ALL=C
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Every word of 16 bits, one a line.
for ((w = 0; w < 65536; ++w)); do printf '%04X\n' "$w"; done >all-words.txt
printf 'Tarnwick - Config\r\n~Datarate:C608\r\n~Configuration:80D7\r\n~GenerateComments:1\r\n' >fast.cfg
printf 'Tarnwick - Config\r\n~Datarate:C623\r\n~Configuration:80E7\r\n~PICASM:1\r\n' >slow.cfg

n=0
# record NAME STDIN-FILE PROGRAM ARGUMENT...
record() {
    local name="$1" input="$2"
    shift 2
    n=$((n + 1))
    local file
    file="$out/$(printf '%03d' "$n")-$name"
    "$@" <"$input" >"$file.out" 2>"$file.err"
    echo $? >"$file.status"
    printf '%s\n' "$*" | sed "s|$work|WORK|g" >"$file.command"
}

for p in Tarnwick Pellinor Orvanne Quessel; do
    prog="$work/bin/$p"
    s="--settings=$work/data/none-$p.cfg"
    record "$p-help" /dev/null "$prog" --help
    record "$p-h" /dev/null "$prog" -h
    record "$p-help-own-settings" /dev/null "$prog" --help --settings "$work/data/fast.cfg"
    record "$p-version" /dev/null "$prog" --version
    record "$p-decode-two" /dev/null "$prog" --decode C623 9850 "$s"
    record "$p-decode-all" all-words.txt "$prog" --decode "$s"
    record "$p-decode-all-json" all-words.txt "$prog" --decode --json "$s"
    record "$p-decode-all-pic-short" all-words.txt "$prog" --decode --pic --short-comments --crlf "$s"
    record "$p-decode-prefix" /dev/null "$prog" --decode 80D7 0xA620 c623h --prefix "// " "$s"
    record "$p-decode-prefix-empty" /dev/null "$prog" --decode 80D7 --prefix= "$s"
    record "$p-decode-no-comments" /dev/null "$prog" --decode 80D7,A620 "$s" --no-comments
    record "$p-decode-bad" /dev/null "$prog" --decode ZZZZ 12345 0x1 "caf$(printf '\303\251\001')" "$s"
    record "$p-decode-sources" /dev/null "$prog" --decode radio.c radio.asm radio.bas "$s"
    record "$p-decode-stdin-source" radio.c "$prog" --decode "$s"
    record "$p-decode-stdin-source-json" radio.asm "$prog" --decode --json "$s"
    record "$p-listing" /dev/null "$prog" --listing "$s"
    record "$p-listing-fast" /dev/null "$prog" --listing --settings "$work/data/fast.cfg"
    record "$p-listing-json" /dev/null "$prog" --listing --json --settings "$work/data/slow.cfg"
    record "$p-listing-pic-crlf" /dev/null "$prog" --listing --pic --crlf "$s"
    record "$p-diff" /dev/null "$prog" --diff fast.cfg slow.cfg
    record "$p-diff-json" /dev/null "$prog" --diff fast.cfg radio.c --json
    record "$p-diff-stdin" radio.asm "$prog" --diff - radio.bas
    record "$p-diff-missing" /dev/null "$prog" --diff fast.cfg missing.cfg
    cp slow.cfg "import-$p.cfg"
    record "$p-import-dry" /dev/null "$prog" --import radio.c --dry-run --settings "$work/data/import-$p.cfg"
    record "$p-import" /dev/null "$prog" --import radio.c radio.bas --settings "$work/data/import-$p.cfg"
    cp "import-$p.cfg" "$out/$(printf '%03d' "$n")-$p-import.cfg"
    record "$p-import-again" /dev/null "$prog" --import radio.c radio.bas --settings "$work/data/import-$p.cfg"
    record "$p-import-nothing" /dev/null "$prog" --import all-words.txt --settings "$work/data/import-$p.cfg"
    for other in Tarnwick Pellinor Orvanne Quessel; do
        record "$p-pair-$other" /dev/null "$prog" --pair "$other:radio.c" "$s"
        record "$p-pair-$other-json" /dev/null "$prog" --pair="$other:fast.cfg" --json --ppm 20 --run-length=4 "$s"
    done
    record "$p-pair-stdin" radio.asm "$prog" --pair quessel:- --settings "$work/data/slow.cfg"
    # Wrong arguments.
    while IFS= read -r line; do
        # shellcheck disable=SC2086
        record "$p-error" /dev/null "$prog" $line
    done <<'EOF'
--decode --bogus C623
--listing -x
--decode --prefix
--decode --listing
--listing --pic --decode C623
--listing C623
--pic
--prefix C623
--decode --no-comments --short-comments C623
--decode C623 --short-comments --prefix
--decode --decode --bogus --also-bogus
--decode C623 --settings
--listing --settings=
--decode --diff a.cfg b.cfg
--import radio.c --listing
--diff a.cfg
--diff a.cfg b.cfg c.cfg
--import
--decode --dry-run C623
--import radio.c --json
--decode=C623
--listing --pic=1
--decod C623
--pair
--pair Nobody:x.cfg
--pair Quessel
--pair Quessel:radio.c C623
--pair Quessel:radio.c --ppm 2000
--pair Quessel:radio.c --run-length .5
--pair Quessel:radio.c --ppm x
--decode --ppm 5
--listing --run-length=2
--help --bogus
--version --decode
--bogus --version
--diff --help
EOF
done

[ -x "$work/bin/rfm-words" ] || exit 0
tool="$work/bin/rfm-words"
record "rfm-words-help" /dev/null "$tool" --help
record "rfm-words-modules" /dev/null "$tool" modules
record "rfm-words-no-module" /dev/null "$tool" decode radio.c radio.asm
for m in rfm12b rfm12 rfm01 rfm02; do
    record "rfm-words-$m-decode-all" all-words.txt "$tool" decode --module "$m"
    record "rfm-words-$m-decode-sources" /dev/null "$tool" decode --module "$m" radio.c radio.asm radio.bas
    record "rfm-words-$m-listing-json" /dev/null "$tool" listing --module "$m" --json --settings "$work/data/slow.cfg"
    record "rfm-words-$m-summary" /dev/null "$tool" summary --module "$m" radio.c
    for f in c defines bascom pic hex; do
        record "rfm-words-$m-export-$f" /dev/null "$tool" export --module "$m" radio.c --format "$f"
    done
    record "rfm-words-$m-pair" /dev/null "$tool" pair --module "$m" radio.c --with rfm02:fast.cfg
done
