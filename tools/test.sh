#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: tools/test.sh [DIR] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
dir=${1:-build}
shift || true
tools/build.sh "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
