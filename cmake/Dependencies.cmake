# Every third-party library comes from a Debian package (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# SDL2_mixer and SDL2_ttf are opened at run time by the desktop host (their headers only
# are needed to build), so a headless start never loads their codec and font chains.
pkg_check_modules(SDL2_EXTENSIONS REQUIRED SDL2_mixer SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
if(PR_WITH_WEBKIT)
  pkg_check_modules(WEBKIT IMPORTED_TARGET webkit2gtk-4.1)
endif()

# Bullet's CMake config gives relative paths; its pkg-config file is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# The GL entry points: libepoxy on the desktop (the browser build's come with its toolchain).
add_library(pr_gl INTERFACE)
target_link_libraries(pr_gl INTERFACE PkgConfig::EPOXY)

# stb is header-only; its implementation is compiled once in engine/src.
add_library(pr_stb INTERFACE)
target_include_directories(pr_stb SYSTEM INTERFACE /usr/include/stb)
