#!/usr/bin/env bash
# Runs a link command whose standard output is the linker's map, and keeps the map in a file:
#   keep_link_map.sh MAP COMMAND...
set -euo pipefail
map=$1
shift
mkdir -p "$(dirname "$map")"
exec "$@" >"$map"
