#!/usr/bin/env bash
# Records the replays of tests/replays/ again and writes their table of end states:
#   tests/replays/record.sh [PROGRAM]      (default: build/app/phase-runner)
# Run it when the game's version or content changes, or a change makes a run play otherwise;
# the desktop and browser tests then replay each one to the end state written here.
set -euo pipefail
cd "$(dirname "$0")"
program=$(realpath "${1:-../../build/app/phase-runner}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

record() { # NAME ARGUMENTS...: one run, recorded to NAME.replay; a run that fails is still kept
  local name=$1
  shift
  "$program" --headless --max-seconds 900 --record "$name.replay" "$@" >"$work/$name.log" 2>&1 || true
  [[ -s $name.replay ]] || { echo "record: $name: no replay made" >&2; cat "$work/$name.log" >&2; exit 1; }
}

printf 'wait 1\ntap PlayButton\nwait 1\n' >"$work/short.txt"
printf 'wait 1\ntap PlayButton\nwait 1.5\npress 270 300\nmove 200 300\nwait 0.3\nmove 200 310\nmove 340 310\nwait 0.3\nrelease\nwait 4\n' >"$work/drag.txt"
printf 'wait 1\ntap PlayButton\nwait 2\ntap PauseButton\nwait 1.5\ntap ResumeButton\nwait 1\ntap PauseButton\nwait 0.5\ntap ResumeButton\nwait 3\n' >"$work/pauses.txt"

record short --seed 11 --data-dir "$work/short" --script "$work/short.txt"
record drag --seed 12 --data-dir "$work/drag" --script "$work/drag.txt"
record pauses --seed 13 --data-dir "$work/pauses" --script "$work/pauses.txt"
record clear --seed 7 --data-dir "$work/clear" --autopilot
record failure --seed 7 --data-dir "$work/failure" --autopilot --wrong-gate-before 1
# A long level with every obstacle and phase: the stored progress past the first levels.
"$program" --headless --seed 5 --data-dir "$work/long" --autopilot --levels 1-7 --max-seconds 3600 >/dev/null 2>&1
record long --seed 21 --data-dir "$work/long" --autopilot

: >replays.txt
for replay in *.replay; do
  line=$("$program" --headless --replay "$replay" --max-seconds 900 2>&1 | grep -o 'the replay ended as recorded: .*' || true)
  [[ -n $line ]] || { echo "record: ${replay%.replay} does not replay to its end" >&2; exit 1; }
  echo "${replay%.replay} ${line#the replay ended as recorded: }" >>replays.txt
done
cat replays.txt
