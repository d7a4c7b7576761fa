#!/bin/sh
# The game installed into a temporary prefix: its files in place, and the installed
# program playing headless from the assets installed with it, not the build tree's.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/phase-runner-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" || { cat "$prefix/install.log"; exit 1; }
for file in bin/phase-runner share/applications/phase-runner.desktop \
    share/icons/hicolor/48x48/apps/phase-runner.png share/icons/hicolor/256x256/apps/phase-runner.png \
    share/icons/hicolor/512x512/apps/phase-runner.png share/phase-runner/catalogue.txt \
    share/phase-runner/settings/BuildInfo.json share/phase-runner/sprites/play_button.png; do
    [ -f "$prefix/$file" ] || { echo "FAIL: not installed: $file"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/phase-runner.desktop"
fi

game="$prefix/bin/phase-runner"
if ! "$game" --headless --seed 7 --autopilot --data-dir "$prefix/data" --max-seconds 60 >"$prefix/run.log" 2>&1; then
    cat "$prefix/run.log"
    echo "FAIL: the installed game did not play its level"
    exit 1
fi

# Which assets it reads: with the installed catalogue gone it must miss it, though the
# build tree's is still there.
rm "$prefix/share/phase-runner/catalogue.txt"
"$game" --headless --seed 7 --data-dir "$prefix/data2" --max-seconds 2 >"$prefix/run.log" 2>&1 || true
if ! grep -q "no catalogue.txt under the asset roots" "$prefix/run.log"; then
    cat "$prefix/run.log"
    echo "FAIL: without its installed catalogue the installed game found one: it reads assets from elsewhere"
    exit 1
fi
echo "installed into $prefix and played from there"
