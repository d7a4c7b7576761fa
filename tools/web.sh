#!/usr/bin/env bash
# The game in the browser.
#
#   tools/web.sh            installs what is missing, builds the third-party libraries once
#                           (cached outside the tree), the site into build-web/site/ and the
#                           single-file playable ad into build-web/playable/phase-runner.html
#   tools/web.sh playable   the same
#   tools/web.sh build --portal crazygames|poki|youtube [--portal-sdk URL] [--break-every N]
#                           the site for a web portal (each build without them is the plain site)
#   tools/web.sh serve [PORT]   serves build-web/site on 127.0.0.1 (port 8080; 0: any free one)
#   tools/web.sh test       the browser tests (Debian's Chromium, headless) against the site
#                           and the tests' own build of it (build-web/automation-site)
#   tools/web.sh bench      the page's figures (bench/web.mjs), for bench/run
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs # emscripten's optimiser finds acorn there
# Debian's emcc runs the python3 on PATH; a version manager's shim there costs most of a
# second per compile.
export EMSDK_PYTHON=/usr/bin/python3

install_missing() {
  local missing=() p sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "web: installing ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  local portal="" portal_sdk="" break_every=0
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --portal) portal="$2" ;;
      --portal-sdk) portal_sdk="$2" ;;
      --break-every) break_every="$2" ;;
      *) echo "web: unknown build option $1" >&2; exit 2 ;;
    esac
    shift 2
  done
  case "$portal" in
    "" | crazygames | poki | youtube) ;;
    *) echo "web: no adapter for the portal '$portal' (crazygames, poki or youtube)" >&2; exit 2 ;;
  esac
  # The header-only libraries and the font come from the desktop's packages.
  tools/setup.sh
  install_missing node-terser # minifies the program's script
  local prefix
  prefix=$(tools/web/third_party.sh)
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPR_WEB_PREFIX="$prefix" \
    -DPR_WEB_PORTAL="$portal" -DPR_WEB_PORTAL_SDK="$portal_sdk" -DPR_WEB_BREAK_EVERY="$break_every" >/dev/null
  cmake --build build-web
  echo "web: the site is in build-web/site/ (tools/web.sh serve)"
  python3 tools/web/make_playable.py build-web/site build-web/playable/phase-runner.html
}

# Chromium and the test driver (puppeteer-core, which downloads no browser of its own).
browser_setup() {
  [[ -f build-web/site/phase-runner.wasm ]] || { echo "web: no site yet: run tools/web.sh first" >&2; exit 1; }
  command -v chromium >/dev/null || install_missing chromium
  command -v npm >/dev/null || install_missing nodejs npm
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) >&2
}

case "${1:-build}" in
  build) build "${@:2}" ;;
  playable) build ;;
  serve) node tools/web/serve.mjs build-web/site "${2:-8080}" ;;
  # The tests' own build of the site beside the shipped one: its page runs every script
  # command from the query (build-web/automation-site).
  # Each test file drives its own browser: at most four at once, so a big machine shared by
  # several builds keeps its memory (PR_WEB_TEST_JOBS overrides).
  test) browser_setup && cmake --build build-web --target phase-runner-automation-site >&2 &&
    node --test --test-concurrency="${PR_WEB_TEST_JOBS:-$(( $(nproc) > 5 ? 4 : ($(nproc) > 1 ? $(nproc) - 1 : 1) ))}" tests/web/*.test.mjs ;;
  bench) browser_setup && cmake --build build-web --target phase-runner-budget >&2 && node bench/web.mjs ;;
  *)
    echo "usage: tools/web.sh [build [--portal NAME ...] | playable | serve [PORT] | test | bench]" >&2
    exit 2
    ;;
esac
