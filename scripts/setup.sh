#!/usr/bin/env bash
# Installs what building and testing need, from Debian's packages, when missing.
set -euo pipefail

# qt6-svg-dev renders the icons' PNG sizes; desktop-file-utils and appstream
# validate the installed desktop entries and metainfo; dpkg-dev and file let
# CPack build the Debian package and find its dependencies; nlohmann-json
# writes the terminal mode's JSON; lintian checks the Debian package; lld
# links rfm-words in the order its code runs.
# Further packages that a script needs for itself come as arguments.
packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev qt6-svg-dev
    desktop-file-utils appstream dpkg-dev file nlohmann-json3-dev lintian lld "$@")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
