#!/bin/sh
# The Debian package cpack builds: its control file names the libraries the program
# links (computed from the binary) and what it loads at run time, and it carries the
# program, its assets and font, the menu entry and the icons under /usr.
set -eu
cpack=$1
build=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/phase-runner-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/phase-runner_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libsdl2-2.0-0 libbullet libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    case "$depends" in
        *"$needed"*) ;;
        *) echo "FAIL: the package does not depend on $needed: $depends"; exit 1 ;;
    esac
done
dpkg-deb -c "$deb" >"$out/contents"
for file in ./usr/bin/phase-runner ./usr/share/applications/phase-runner.desktop \
    ./usr/share/icons/hicolor/128x128/apps/phase-runner.png ./usr/share/phase-runner/catalogue.txt \
    ./usr/share/phase-runner/fonts/game.ttf; do
    grep -q " $file\$" "$out/contents" || { echo "FAIL: the package lacks $file"; exit 1; }
done
echo "$deb depends on: $depends"
