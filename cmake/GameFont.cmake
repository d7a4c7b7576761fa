# The game's font: one face that draws every glyph the game shows, chosen when the build
# is configured. The program carries it as an asset (and the page a copy cut down to the
# game's characters), so nothing asks fontconfig at run time: a phone's package has none.
set(PR_FONT "" CACHE FILEPATH "The Japanese font the game carries (empty: the best face fontconfig finds on this machine)")

# Sets `out` to PR_FONT, or to the face that tools/font/choose_font.cpp, built for this
# machine as `chooser`, picks through fontconfig.
function(pr_choose_game_font chooser out)
  if(PR_FONT)
    set(font ${PR_FONT})
  else()
    find_program(PR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    get_filename_component(chooser_dir ${chooser} DIRECTORY)
    file(MAKE_DIRECTORY ${chooser_dir})
    set(glyphs ${CMAKE_SOURCE_DIR}/engine/src/backend/desktop)
    set(source ${CMAKE_SOURCE_DIR}/tools/font/choose_font.cpp)
    execute_process(
      COMMAND ${PR_HOST_CXX} -std=c++20 -O1 -I${glyphs} -o ${chooser} ${source} -lfontconfig
      RESULT_VARIABLE built ERROR_VARIABLE errors)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR "cannot build the game's font choice for this machine (libfontconfig-dev):\n${errors}")
    endif()
    execute_process(COMMAND ${chooser} OUTPUT_VARIABLE font OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${glyphs}/RequiredGlyphs.h)
  endif()
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "no Japanese font for the game: install fonts-ipafont-gothic or set PR_FONT")
  endif()
  set(${out} ${font} PARENT_SCOPE)
endfunction()
