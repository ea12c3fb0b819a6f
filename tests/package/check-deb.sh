#!/bin/sh
# Builds the Debian package of a build tree with CPack into a temporary folder
# and checks what dpkg reads from it: the programs under /usr with their
# desktop entries, icons, metainfo and man pages, the dependencies that
# dpkg-shlibdeps found in the executables, and the platform plugins; and
# that lintian finds nothing wrong with it.
# Usage: check-deb.sh BUILD-DIR NAME...
set -u
build="$1"
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/*.deb 2>/dev/null)
[ -f "$deb" ] || { cat "$out/cpack.log"; echo "FAIL: no package"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    echo "$depends" | grep -q "\b$library (" || fail "Depends lacks $library: $depends"
done
# The window needs a platform plugin, which no executable links.
echo "$depends" | grep -Eq "(^|, )qt6-qpa-plugins(,|$| )" || fail "Depends lacks qt6-qpa-plugins: $depends"
[ "$(dpkg-deb -f "$deb" Package)" = "rfm-tools" ] || fail "the package is not named rfm-tools"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$out/files"
for name in "$@"; do
    id="org.rfmtools.$name"
    for file in "./usr/bin/$name" "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/man/man1/$name.1.gz"; do
        grep -qxF "$file" "$out/files" || fail "the package lacks $file"
    done
done
# The changelog's newest entry is the version being packaged: a new version
# needs its entry.
version=$(dpkg-deb -f "$deb" Version)
if grep -qxF "./usr/share/doc/rfm-tools/changelog.gz" "$out/files"; then
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/rfm-tools/changelog.gz | gzip -dc | head -n 1 >"$out/newest"
    grep -q "^rfm-tools ($version) " "$out/newest" || fail "the changelog's newest entry is not $version: $(cat "$out/newest")"
else
    fail "the package lacks ./usr/share/doc/rfm-tools/changelog.gz"
fi
# rfm-words with its man page and its completion where bash-completion
# looks; the licence in Debian's copyright file.
for file in ./usr/bin/rfm-words ./usr/share/man/man1/rfm-words.1.gz ./usr/share/bash-completion/completions/rfm-words \
    ./usr/share/doc/rfm-tools/copyright; do
    grep -qxF "$file" "$out/files" || fail "the package lacks $file"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/rfm-tools/copyright 2>/dev/null | grep -qx "License: MIT" \
    || fail "the copyright file names no MIT licence"
# What lintian finds wrong with the package: no error and no warning.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1; then
    grep -v "root privileges" "$out/lintian.log"
    fail "lintian reports errors or warnings"
fi
# Only what a user runs goes into the package: no test, no build tool.
unexpected=$(grep "^./usr/bin/." "$out/files" | grep -v -x -F "$(printf './usr/bin/%s\n' "$@" rfm-words)")
[ -z "$unexpected" ] || fail "the package holds more programs: $unexpected"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb"): $depends"
