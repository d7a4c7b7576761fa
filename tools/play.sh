#!/usr/bin/env bash
# Installs what is missing, builds and starts the game: tools/play.sh [game options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh build -DPR_BUILD_TESTS=OFF -DPR_BUILD_BENCH=OFF
exec build/app/phase-runner "$@"
