#!/usr/bin/env bash
# Builds the browser build's third-party libraries: Debian 12's source packages compiled with
# Debian's emscripten into a prefix kept in a cache outside the tree. Progress goes to stderr;
# stdout gets one line, the prefix:
#
#   prefix=$(tools/web/third_party.sh)
#
# The cache (PR_WEB_CACHE, else $XDG_CACHE_HOME/phase-runner-web, else ~/.cache/phase-runner-web;
# not inside the game's own cache folder, which the game may empty):
#   apt/          private source list, package lists and apt cache (the system's stay untouched)
#   src/          downloaded source packages (.dsc and tarballs)
#   build/LIB/    unpacked source and build tree; build/LIB.log is its log
#   stamps/LIB    what prefix/ holds of LIB: its source package and a hash of its recipe
#   prefix/       include/, lib/, and include-system/ (links to Debian's header-only packages)
# A library is rebuilt only when its source package, its recipe below, a library it is compiled
# against or the emscripten package changes; a run that finds everything built needs no network.
set -euo pipefail

cache=${PR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/phase-runner-web}
prefix=$cache/prefix
jobs=$(nproc)
# Libraries whose work is done while loading or when a text changes are built for size; the
# others run in every frame (physics, mixing, events) and are built for speed.
optimise=(-O2 -DNDEBUG)
declare -A built_for_size=([FreeType]=1 [PCRE2]=1 [SDL2_ttf]=1)
toolchain=$cache/build/toolchain.cmake
export NODE_PATH=/usr/share/nodejs # emscripten's optimiser finds acorn there
# Debian's emscripten runs under the "python3" found on PATH unless told otherwise; a version
# manager's shim there costs more than the compiler itself on every call.
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}

# Build order; a library is built once those it needs are in the prefix.
libraries=(SDL2 FreeType Bullet PCRE2 OpenSSL SDL2_ttf SDL2_mixer)
declare -A package=([SDL2]=libsdl2 [FreeType]=freetype [Bullet]=bullet [PCRE2]=pcre2
  [OpenSSL]=openssl [SDL2_ttf]=libsdl2-ttf [SDL2_mixer]=libsdl2-mixer)
declare -A upstream=([SDL2]=2.26.5 [FreeType]=2.12.1 [Bullet]=3.24 [PCRE2]=10.42
  [OpenSSL]=3.0 [SDL2_ttf]=2.20.1 [SDL2_mixer]=2.6.2)
declare -A needs=([SDL2_ttf]="SDL2 FreeType" [SDL2_mixer]=SDL2)
declare -A product=([SDL2]=lib/libSDL2.a [FreeType]=lib/libfreetype.a
  [Bullet]=lib/libBulletDynamics.a [PCRE2]=lib/libpcre2-8.a [OpenSSL]=lib/libcrypto.a
  [SDL2_ttf]=lib/libSDL2_ttf.a [SDL2_mixer]=lib/libSDL2_mixer.a)
header_only=(fmt nlohmann glm stb)

say() { echo "web: $*" >&2; }
die() {
  say "$*"
  exit 1
}

# --- tools --------------------------------------------------------------------------------

apt_busy() {
  pgrep -x apt-get || pgrep -x apt || pgrep -x dpkg
} >/dev/null

install_tools() {
  local wanted=(emscripten dpkg-dev python3-fonttools cmake ninja-build make) missing=() p sudo=""
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  if apt_busy; then
    say "waiting for another apt-get to finish"
    while apt_busy; do sleep 5; done
  fi
  say "installing ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >&2
}

# --- sources ------------------------------------------------------------------------------

# The mirror this machine's own apt uses for bookworm.
bookworm_mirror() {
  local uri
  uri=$(awk '
    /^[[:space:]]*$/ { if (suite && uri) { print uri; exit } suite = 0; uri = "" }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") suite = 1 }
    END { if (suite && uri) print uri }' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
  if [[ -z $uri && -f /etc/apt/sources.list ]]; then
    uri=$(awk '$1 == "deb" { sub(/\[[^]]*\][[:space:]]*/, ""); if ($3 == "bookworm") { print $2; exit } }' \
      /etc/apt/sources.list)
  fi
  [[ -n $uri ]] || die "no bookworm source in /etc/apt/sources.list.d/*.sources or /etc/apt/sources.list"
  echo "$uri"
}

apt_ready=0
private_apt() {
  apt-get -c "$cache/apt/apt.conf" "$@"
}

# Writes the private apt configuration and reads bookworm's source index, once per run.
prepare_private_apt() {
  [[ $apt_ready == 1 ]] && return
  local dir=$cache/apt
  mkdir -p "$dir/lists/partial" "$dir/cache" "$dir/sources.list.d"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(bookworm_mirror) bookworm main" \
    >"$dir/sources.list"
  # Read after the system's configuration, so its proxies stay and its update hooks go.
  cat >"$dir/apt.conf" <<EOF
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Acquire::Languages "none";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
  # As root apt hands downloads to the _apt user, who may not write into this cache.
  [[ $(id -u) -eq 0 ]] && echo 'APT::Sandbox::User "root";' >>"$dir/apt.conf"
  say "reading bookworm's source index"
  private_apt update >"$dir/update.log" 2>&1 || die "FAILED reading bookworm's source index (log: $dir/update.log)"
  apt_ready=1
}

# The newest downloaded .dsc of LIB's source package at its upstream version, if any.
local_dsc() {
  local lib=$1
  find "$cache/src" -maxdepth 1 -name "${package[$lib]}_${upstream[$lib]}[.+~-]*.dsc" 2>/dev/null | sort -V | tail -1
}

fetch_source() {
  local lib=$1 log=$cache/src/${package[$1]}.log
  prepare_private_apt
  say "downloading ${package[$lib]}"
  (cd "$cache/src" && private_apt source --download-only "${package[$lib]}") >"$log" 2>&1 ||
    die "FAILED downloading ${package[$lib]} (log: $log)"
  [[ -n $(local_dsc "$lib") ]] ||
    die "bookworm's ${package[$lib]} is not version ${upstream[$lib]} (log: $log)"
}

# --- recipes: each gets the unpacked source folder and an empty build folder --------------

# Emscripten's toolchain file asks emcc for its versions in every configure and every
# try-compile, hundreds of times per library; the answers are written down once here.
toolchain_written=0
write_toolchain() {
  local about emscripten clang
  about=$(emcc -v 2>&1)
  emscripten=$(sed -n 's/^emcc (.*) \([0-9.]*\).*/\1/p' <<<"$about" | head -1)
  clang=$(sed -n 's/.*clang version \([0-9.]*\).*/\1/p' <<<"$about" | head -1)
  [[ -n $emscripten && -n $clang ]] || die "cannot read emcc's versions from: $about"
  cat >"$toolchain" <<EOF
set(EMSCRIPTEN_VERSION $emscripten)
set(CMAKE_C_COMPILER_VERSION $clang)
set(CMAKE_CXX_COMPILER_VERSION $clang)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
EOF
  toolchain_written=1
}

# Libraries build side by side, each with every core. Their parallel compiles yield to the
# serial configure steps (SDL2's takes minutes), which would otherwise wait for a core.
yielding() {
  nice -n 10 "$@"
}

cmake_configure() {
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="${optimise[*]}" -DCMAKE_CXX_FLAGS_RELEASE="${optimise[*]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

# Compiles C sources with emcc into one static library: ARCHIVE SOURCE... -- FLAG...
# USE_SDL=0 keeps emscripten's own SDL 1 headers off the include path.
compile_archive() {
  local archive=$1 sources=() objects
  shift
  while [[ $1 != -- ]]; do
    sources+=("$1")
    shift
  done
  shift
  objects=$(dirname "$archive")/objects
  mkdir -p "$objects"
  (cd "$objects" && printf '%s\0' "${sources[@]}" | yielding xargs -0 -n 1 -P "$jobs" emcc -sUSE_SDL=0 "${optimise[@]}" "$@" -c)
  emar rcs "$archive" "$objects"/*.o
}

build_SDL2() {
  # Threads off: pthreads would need a cross-origin-isolated page. The game draws with GL
  # itself and reads no joystick, so SDL's renderer and devices stay out, as do the dummy
  # drivers and libc's iconv with its tables of Asian code pages (SDL's own does UTF-8).
  cmake_configure "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_SYSTEM_ICONV=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
  yielding cmake --build "$2" -j "$jobs"
  cmake --install "$2"
}

build_FreeType() {
  # TrueType outlines only, hinted by the auto-hinter (the game's font carries no hinting
  # code, no bitmaps and no colour layers) and drawn by the smooth renderer: the other
  # formats, renderers and compressed fonts stay out.
  local config=$1/include/freetype/config option
  printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" \
    "FT_Driver_ClassRec, tt_driver_class" "FT_Module_Class, sfnt_module_class" \
    "FT_Renderer_Class, ft_smooth_renderer_class" >"$config/ftmodule.h"
  for option in TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF TT_CONFIG_OPTION_POSTSCRIPT_NAMES \
    FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS \
    FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_SVG AF_CONFIG_OPTION_INDIC \
    TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS; do
    grep -q "^#define $option\b" "$config/ftoption.h" || { echo "ftoption.h has no $option"; exit 1; }
    sed -i "s/^#define $option\b.*//" "$config/ftoption.h"
  done
  cmake_configure "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  yielding cmake --build "$2" -j "$jobs"
  cmake --install "$2"
}

build_Bullet() {
  # Its profiler is compiled out, yet every timed scope still makes two calls through
  # pointers to functions that do nothing: the scopes go, headers included.
  local quickprof=$1/src/LinearMath/btQuickprof.h
  grep -q '^#define BT_PROFILE(name) CProfileSample __profile(name)$' "$quickprof" ||
    { echo "btQuickprof.h defines BT_PROFILE otherwise"; exit 1; }
  sed -i 's/^#define BT_PROFILE(name) CProfileSample __profile(name)$/#define BT_PROFILE(name)/' "$quickprof"
  cmake_configure "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF
  yielding cmake --build "$2" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  local part
  mkdir -p "$prefix/include/bullet"
  for part in LinearMath BulletCollision BulletDynamics; do
    install -D -m644 -t "$prefix/lib" "$2/src/$part/lib$part.a"
  done
  (cd "$1/src" && find btBulletCollisionCommon.h btBulletDynamicsCommon.h \
    LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents -t "$prefix/include/bullet" {} +)
}

build_PCRE2() {
  cmake_configure "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2GREP=OFF \
    -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF
  yielding cmake --build "$2" -j "$jobs"
  cmake --install "$2"
}

build_OpenSSL() {
  # OpenSSL builds in its source tree; only libcrypto and the headers it needs are made. The
  # generated headers come first: as goals of one parallel make they race the compiles.
  (cd "$1" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
      no-afalgeng no-ui-console -DOPENSSL_NO_SECURE_MEMORY &&
    emmake make -j "$jobs" build_generated CROSS_COMPILE= &&
    yielding emmake make -j "$jobs" libcrypto.a CROSS_COMPILE=)
  install -D -m644 -t "$prefix/lib" "$1/libcrypto.a"
  install -D -m644 -t "$prefix/include/openssl" "$1"/include/openssl/*.h
}

build_SDL2_ttf() {
  # Its own CMake wants an installed SDL2 package; the library is this one file.
  compile_archive "$2/libSDL2_ttf.a" "$1/SDL_ttf.c" -- \
    -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
  install -m644 -t "$prefix/lib" "$2/libSDL2_ttf.a"
  install -m644 -t "$prefix/include/SDL2" "$1/SDL_ttf.h"
}

build_SDL2_mixer() {
  # The core, WAV, and Ogg Vorbis through the stb_vorbis decoder the source ships: the
  # game's clips are Ogg, and no further library is needed.
  local s=$1/src
  compile_archive "$2/libSDL2_mixer.a" \
    "$s"/{mixer,music,utils,effect_position,effect_stereoreverse,effects_internal}.c \
    "$s"/codecs/{load_aiff,load_voc,music_wav,music_ogg_stb,mp3utils}.c -- \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -I"$1/include" -I"$s" -I"$s/codecs" -I"$prefix/include/SDL2"
  install -m644 -t "$prefix/lib" "$2/libSDL2_mixer.a"
  install -m644 -t "$prefix/include/SDL2" "$1/include/SDL_mixer.h"
}

# --- driver -------------------------------------------------------------------------------

choose_optimisation() {
  [[ -z ${built_for_size[$1]:-} ]] || optimise=(-Os -DNDEBUG)
}

# What a stamp must say for LIB to count as built: its source package, the emscripten package,
# its recipe and the stamps of the libraries it is compiled against.
build_key() {
  local lib=$1 dep
  choose_optimisation "$lib"
  {
    basename "$(local_dsc "$lib")"
    dpkg-query -W -f='emscripten ${Version}\n' emscripten
    declare -p optimise
    declare -f write_toolchain cmake_configure compile_archive "build_$lib"
    for dep in ${needs[$lib]:-}; do cat "$cache/stamps/$dep"; done
  } | sha256sum | cut -d' ' -f1
}

# The version shown for LIB: the upstream part of its Debian version.
shown_version() {
  local dsc
  dsc=$(basename "$(local_dsc "$1")" .dsc)
  dsc=${dsc#*_}
  echo "${dsc%%[+-]*}"
}

# Unpacks, builds and installs LIB, then stamps it; runs in the background with output to its log.
build_library() {
  local lib=$1 key=$2 dir=$cache/build/$1
  set -x # the log shows the command that failed
  rm -rf "$dir"
  mkdir -p "$dir/build" "$prefix/include" "$prefix/lib"
  dpkg-source -x "$(local_dsc "$lib")" "$dir/src"
  choose_optimisation "$lib"
  "build_$lib" "$dir/src" "$dir/build"
  [[ -f $prefix/${product[$lib]} ]] || { echo "build made no ${product[$lib]}"; exit 1; }
  echo "$key" >"$cache/stamps/$lib"
}

# Builds, round by round, every library whose needs are met and whose stamp is not current; the
# libraries of a round build in parallel. Stops after a round with a failure.
build_all() {
  local -A built=() running=() started=() key=()
  local lib dep ready failed=0 round stale finished
  while ((${#built[@]} < ${#libraries[@]})); do
    round=()
    for lib in "${libraries[@]}"; do
      [[ -n ${built[$lib]:-} ]] && continue
      ready=1
      for dep in ${needs[$lib]:-}; do [[ -n ${built[$dep]:-} ]] || ready=0; done
      ((ready)) && round+=("$lib")
    done
    stale=()
    for lib in "${round[@]}"; do
      key[$lib]=$(build_key "$lib")
      if [[ -f $prefix/${product[$lib]} && $(cat "$cache/stamps/$lib" 2>/dev/null) == "${key[$lib]}" ]]; then
        say "$lib $(shown_version "$lib") cached"
        built[$lib]=1
      else
        stale+=("$lib")
      fi
    done
    ((${#stale[@]})) || continue
    ((toolchain_written)) || write_toolchain
    for lib in "${stale[@]}"; do
      say "building $lib $(shown_version "$lib") …"
      rm -f "$cache/stamps/$lib"
      started[$lib]=$SECONDS
      build_library "$lib" "${key[$lib]}" >"$cache/build/$lib.log" 2>&1 &
      running[$!]=$lib
    done
    while ((${#running[@]})); do
      if wait -n -p finished "${!running[@]}"; then
        lib=${running[$finished]}
        say "$lib $(shown_version "$lib") built in $((SECONDS - started[$lib])) s"
        built[$lib]=1
      else
        lib=${running[$finished]}
        say "FAILED building $lib $(shown_version "$lib") (log: $cache/build/$lib.log)"
        tail -n 20 "$cache/build/$lib.log" | sed 's/^/    /' >&2
        failed=1
      fi
      unset "running[$finished]"
    done
    if ((failed)); then exit 1; fi
  done
}

link_header_only() {
  local name
  mkdir -p "$prefix/include-system"
  for name in "${header_only[@]}"; do
    [[ -d /usr/include/$name ]] || die "/usr/include/$name is missing: run tools/setup.sh"
    ln -sfn "/usr/include/$name" "$prefix/include-system/$name"
  done
}

main() {
  install_tools
  mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$prefix"
  exec 9>"$cache/.lock"
  if ! flock -n 9; then
    say "waiting for another run on $cache"
    flock 9
  fi
  link_header_only
  local lib
  for lib in "${libraries[@]}"; do
    [[ -n $(local_dsc "$lib") ]] || fetch_source "$lib"
  done
  build_all
  echo "$prefix"
}

main "$@"
