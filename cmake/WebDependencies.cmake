# The browser build's third-party libraries: built from Debian's source packages by
# tools/web/third_party.sh into PR_WEB_PREFIX, and given here the target names the desktop
# build gets from its packages, so the rest of the tree does not know the difference.
set(PR_WEB_PREFIX "" CACHE PATH "Prefix of the web build's third-party libraries (tools/web/third_party.sh prints it)")
if(NOT PR_WEB_PREFIX OR NOT EXISTS ${PR_WEB_PREFIX}/lib)
  message(FATAL_ERROR "PR_WEB_PREFIX is not set to a built prefix: build the web site with tools/web.sh")
endif()
set(web_include ${PR_WEB_PREFIX}/include)
set(web_lib ${PR_WEB_PREFIX}/lib)
# fmt, nlohmann-json, glm and stb are header-only: links to Debian's headers, never
# /usr/include itself, whose C library headers are not the browser's.
set(web_system_include ${PR_WEB_PREFIX}/include-system)

function(pr_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;DEFINES;LINK_OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libraries ${web_lib}/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${libraries}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
endfunction()

find_package(Threads REQUIRED)
pr_web_library(glm::glm INCLUDE ${web_system_include})
pr_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_system_include})
pr_web_library(fmt::fmt INCLUDE ${web_system_include} DEFINES FMT_HEADER_ONLY)
pr_web_library(PkgConfig::PCRE2 INCLUDE ${web_include} LIBS libpcre2-8.a DEFINES PCRE2_STATIC)
pr_web_library(OpenSSL::Crypto INCLUDE ${web_include} LIBS libcrypto.a)
pr_web_library(ZLIB::ZLIB INCLUDE ${web_include} LIBS libz.a)
pr_web_library(PkgConfig::BULLET INCLUDE ${web_include}/bullet
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
# SDL2 with its two extensions, linked into the program (no run-time opening on a page).
pr_web_library(PkgConfig::SDL2 INCLUDE ${web_include}/SDL2
  LIBS libSDL2_ttf.a libfreetype.a libSDL2_mixer.a libSDL2.a
  LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/src/backend/web/sdl_runtime.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=pr_keep_sdl_runtime)
set(SDL2_EXTENSIONS_INCLUDE_DIRS ${web_include}/SDL2)
# WebGL 2 comes with the toolchain.
add_library(pr_gl INTERFACE)

add_library(pr_stb INTERFACE)
target_include_directories(pr_stb SYSTEM INTERFACE ${web_system_include}/stb)
