#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and benchmarks with.
# Idempotent: asks apt only for what is missing, and says nothing when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libfmt-dev
  libcurl4-openssl-dev libssl-dev openssl libstb-dev libpcre2-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libcpp-httplib-dev
  fontconfig libfontconfig-dev fonts-ipafont-gothic
  xvfb xauth libgl1-mesa-dri mesa-utils valgrind
  clang libclang-rt-14-dev
)
if [[ "${WITH_WEBKIT:-0}" == 1 ]]; then packages+=(libwebkit2gtk-4.1-dev); fi
# Only to make the sounds again (tools/make_assets.py): `tools/setup.sh assets`.
if [[ "${1:-}" == assets ]]; then packages+=(vorbis-tools ffmpeg); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
