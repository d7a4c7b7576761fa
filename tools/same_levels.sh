#!/usr/bin/env bash
# Whether two builds of the desktop program play the same game: the autopilot over LEVELS
# (default 1-50), headless, must end every level in the same frame with the same state hash.
#   tools/same_levels.sh PROGRAM_A PROGRAM_B [LEVELS]
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: tools/same_levels.sh PROGRAM_A PROGRAM_B [LEVELS]" >&2; exit 2; }
levels=${3:-1-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ends() {
  # The game-time limit: about 40 s a level, with room to spare.
  "$1" --headless --seed 7 --autopilot --levels "$levels" --data-dir "$work/data-$2" --trace - \
    --max-seconds 36000 | grep '"event":"state","level"' >"$work/$2" || true
  rm -rf "$work/data-$2"
}
ends "$1" a
ends "$2" b
count=$(wc -l <"$work/a")
[[ $count -gt 0 ]] || { echo "same_levels: $1 ended no level" >&2; exit 1; }
if ! diff -q "$work/a" "$work/b" >/dev/null; then
  echo "same_levels: $1 and $2 ended levels $levels differently; first differences:" >&2
  diff "$work/a" "$work/b" | head -n 6 >&2
  exit 1
fi
echo "same_levels: $count level ends alike in $1 and $2"
