#!/bin/sh
# Installs the build into a temporary prefix, as a packager or `cmake --install`
# would, and checks what a desktop finds there: each program in bin/ answering
# --version and --help without a display, its desktop entry and metainfo valid,
# its icons in the hicolor theme, its man page.
# Usage: check-install.sh BUILD-DIR "PNG-SIZES" NAME...
set -u
build="$1"
png_sizes="$2"
shift 2
prefix=$(mktemp -d)
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$prefix/config" "$@"; }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install"; exit 1; }
rm -f "$prefix.log"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/setup.sh installs desktop-file-utils)"

for name in "$@"; do
    id="org.rfmtools.$name"
    program="$prefix/bin/$name"
    [ -x "$program" ] || fail "$name: no bin/$name"

    version=$(nodisplay "$program" --version 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "$name --version exited with $code: $version"
    echo "$version" | grep -qx "$name [0-9]*\.[0-9]*\.[0-9]*" || fail "$name --version printed '$version'"

    help=$(nodisplay "$program" --help 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "$name --help exited with $code"
    echo "$help" | grep -q "^Usage: $name " || fail "$name --help printed no usage"
    # The installed folder is the user's here (a temporary prefix): the
    # settings file lies beside the program.
    echo "$help" | grep -qF "$prefix/bin/~global.cfg" || fail "$name --help names no settings file beside it"

    desktop="$prefix/share/applications/$id.desktop"
    if [ -f "$desktop" ]; then
        out=$(desktop-file-validate "$desktop" 2>&1) || fail "$name: desktop-file-validate: $out"
        [ -z "$out" ] || fail "$name: desktop-file-validate says: $out"
        for line in "Name=$name" "Exec=$name" "Icon=$id" "Categories=Development;Electronics;"; do
            grep -qxF "$line" "$desktop" || fail "$name: the desktop entry lacks $line"
        done
        grep -q "^Comment=." "$desktop" || fail "$name: the desktop entry has no comment"
    else
        fail "$name: no share/applications/$id.desktop"
    fi

    metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    if [ -f "$metainfo" ]; then
        if command -v appstreamcli >/dev/null; then
            out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "$name: appstreamcli validate: $out"
        fi
        grep -qF "<release version=\"${version#"$name "}\"" "$metainfo" \
            || fail "$name: the metainfo's release is not the version the program prints (${version#"$name "})"
        grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
            || fail "$name: the metainfo launches no $id.desktop"
    else
        fail "$name: no share/metainfo/$id.metainfo.xml"
    fi

    svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
    grep -q "<svg" "$svg" 2>/dev/null || fail "$name: no scalable icon"
    for size in $png_sizes; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
        if [ -f "$png" ]; then
            file "$png" | grep -q "PNG image data, $size x $size" || fail "$name: $png is no $size px PNG: $(file -b "$png")"
        else
            fail "$name: no ${size}x${size} icon"
        fi
    done

    gzip -t "$prefix/share/man/man1/$name.1.gz" 2>/dev/null || fail "$name: no compressed man page"
done

# rfm-words: its version, its man page and its completion, and the licence.
words=$(nodisplay "$prefix/bin/rfm-words" --version 2>&1) || fail "rfm-words --version failed: $words"
echo "$words" | grep -qx "rfm-words [0-9]*\.[0-9]*\.[0-9]*" || fail "rfm-words --version printed '$words'"
gzip -t "$prefix/share/man/man1/rfm-words.1.gz" 2>/dev/null || fail "rfm-words: no compressed man page"
if command -v man >/dev/null; then
    man -l "$prefix/share/man/man1/rfm-words.1.gz" 2>&1 >/dev/null | grep . && fail "rfm-words: the man page has the faults above"
fi
bash -n "$prefix/share/bash-completion/completions/rfm-words" || fail "rfm-words: the bash completion does not parse"
grep -qx "License: MIT" "$prefix/share/doc/rfm-tools/copyright" || fail "no copyright file with the MIT licence"

# A user who cannot write to the program's folder finds the settings in the
# configuration folder. Root can write anywhere, so only others see this.
if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$prefix/bin"
    for name in "$@"; do
        nodisplay "$prefix/bin/$name" --help | grep -qF "$prefix/config/rfm-tools/~global.cfg" \
            || fail "$name: installed read-only, --help names no settings file in the configuration folder"
    done
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: $*"
