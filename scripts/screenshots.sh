#!/usr/bin/env bash
# Takes the README's pictures of the four windows, from the real windows on
# Qt's offscreen platform (no display needed): scripts/screenshots.sh
# writes docs/<Name>.png. Run it after a change to the window's look.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/bin/screenshot docs
