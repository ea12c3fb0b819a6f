#!/bin/sh
# Runs a built program's command-line mode as a user at a terminal without a
# window system would: no DISPLAY, no Qt platform chosen. The program is copied
# into an empty folder, so that no settings file lies beside it; a second run
# puts one there and checks that it is the one read.
# Usage: decode-without-display.sh PATH-TO-Tarnwick
set -u
program="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/Tarnwick"
fail() { echo "FAIL: $*"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" --decode C623 >"$folder/out" 2>"$folder/err"
code=$?
[ "$code" -eq 0 ] || { cat "$folder/err"; fail "--decode C623 exited with $code"; }
printf ';RFM12B - Datarate Command\n;Set datarate to 9.57854406130268 kbps\nC623\n\n' >"$folder/expected"
cmp -s "$folder/out" "$folder/expected" || { cat "$folder/out"; fail "--decode C623 printed the text above"; }
[ -s "$folder/err" ] && { cat "$folder/err"; fail "--decode C623 wrote to standard error"; }
[ -e "$folder/~global.cfg" ] && fail "--decode created a settings file"

printf 'Tarnwick - Config\r\n~Datarate:C611\r\n~GenerateComments:0\r\n' >"$folder/~global.cfg"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" --listing >"$folder/out" 2>"$folder/err"
code=$?
[ "$code" -eq 0 ] || { cat "$folder/err"; fail "--listing exited with $code"; }
printf '8008\n\n8208\n\nA680\n\nC611\n\n' >"$folder/expected"
head -c "$(wc -c <"$folder/expected")" "$folder/out" | cmp -s - "$folder/expected" \
    || { cat "$folder/out"; fail "--listing did not start with the words of the settings file beside the program"; }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" --decode --bogus >"$folder/out" 2>"$folder/err"
code=$?
[ "$code" -eq 2 ] || fail "an unknown option exited with $code"

# An option that neither the terminal mode nor Qt knows, as the first
# argument, is refused before Qt looks for a display (which would abort).
for option in --decod -x --platform=offscreen; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" $option >"$folder/out" 2>"$folder/err"
    code=$?
    [ "$code" -eq 2 ] || { cat "$folder/err"; fail "$option exited with $code"; }
    printf "Tarnwick: unknown option '%s'\nTry 'Tarnwick --help' for more information.\n" "$option" >"$folder/expected"
    cmp -s "$folder/err" "$folder/expected" || { cat "$folder/err"; fail "$option said the above"; }
    [ -s "$folder/out" ] && fail "$option wrote to standard output"
done

# Help and version into a full disk fail, as --decode does.
for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" $option >/dev/full 2>"$folder/err"
    code=$?
    [ "$code" -eq 1 ] || fail "$option into a full disk exited with $code"
    grep -qx "Tarnwick: the output could not be written" "$folder/err" || { cat "$folder/err"; fail "$option into a full disk said the above"; }
done

# --settings FILE, wherever it stands, replaces the file beside the program;
# a relative FILE is taken from the current folder.
mkdir "$folder/elsewhere"
printf 'Tarnwick - Config\r\n~Datarate:C622\r\n~GenerateComments:0\r\n' >"$folder/elsewhere/radio.cfg"
cp "$folder/elsewhere/radio.cfg" "$folder/radio.before"
nodisplay() { (cd "$folder/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folder/Tarnwick" "$@") >"$folder/out" 2>"$folder/err"; }
nodisplay --settings radio.cfg --decode C623 || fail "--settings FILE --decode exited with $?"
printf 'C623\n\n' | cmp -s - "$folder/out" || { cat "$folder/out" "$folder/err"; fail "--settings FILE before --decode was not read"; }
nodisplay --listing --settings="$folder/elsewhere/radio.cfg" || fail "--listing --settings=FILE exited with $?"
printf '8008\n\n8208\n\nA680\n\nC622\n\n' >"$folder/expected"
head -c "$(wc -c <"$folder/expected")" "$folder/out" | cmp -s - "$folder/expected" \
    || { cat "$folder/out"; fail "--listing --settings=FILE did not list the words of FILE"; }
nodisplay --help --settings radio.cfg || fail "--help --settings FILE exited with $?"
grep -qF "the settings file $folder/elsewhere/radio.cfg (never written)" "$folder/out" || { cat "$folder/out"; fail "--help does not name FILE"; }
cmp -s "$folder/elsewhere/radio.cfg" "$folder/radio.before" || fail "--settings FILE was written"
nodisplay --listing --settings
code=$?
[ "$code" -eq 2 ] || fail "--settings without a file exited with $code"
grep -qx "Tarnwick: --settings needs the name of a file" "$folder/err" || { cat "$folder/err"; fail "--settings without a file said the above"; }
# Source named as an argument: each word after its place.
printf 'spi(0xC623); // 9.6 kbps\nspi(0x2DD4);\n' >"$folder/elsewhere/radio.c"
nodisplay --decode --short-comments radio.c || { cat "$folder/err"; fail "--decode radio.c exited with $?"; }
printf ';radio.c:1\n;RFM12B - Datarate Command\nC623\n\n' | cmp -s - "$folder/out" || { cat "$folder/out"; fail "--decode radio.c printed the text above"; }
grep -qx "radio.c:2: 2DD4 is not an RFM12B command" "$folder/err" || { cat "$folder/err"; fail "--decode radio.c said the above"; }
echo "ok"
