#!/usr/bin/env bash
# Takes the README's pictures of the programs' windows, from the real windows on
# Qt's offscreen platform (no display needed) on a screen where the whole
# window fits: scripts/screenshots.sh
# writes docs/<Name>.png. Run it after a change to the window's look.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
mkdir -p docs
QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/offscreen-fullhd.json build/bin/screenshot docs
