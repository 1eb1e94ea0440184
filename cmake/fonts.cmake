# The DejaVu fonts the game ships, cut to the characters it can show: every Latin and Cyrillic letter
# with their accents (a player may type a name in either, and texts in English are to come), digits,
# punctuation, and every other character of the game's files and code. cmake/font-glyphs.py lists
# them, Debian's pyftsubset cuts the fonts (package fonttools). Hinting and the kerning table stay, so
# that the text looks as with the whole fonts. The desktop game and the web page ship the same cut.
#
#   meme_cut_fonts(TARGET OUT_DIR)   # TARGET leaves DejaVuSans.ttf and DejaVuSans-Bold.ttf in OUT_DIR
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(MEME_PYFTSUBSET pyftsubset REQUIRED)
set(MEME_FONT_DIR /usr/share/fonts/truetype/dejavu)

function(meme_cut_fonts target out)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/config/*
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(glyphs ${CMAKE_BINARY_DIR}/font-glyphs.txt)
  set(lister ${CMAKE_SOURCE_DIR}/cmake/font-glyphs.py)
  add_custom_command(OUTPUT ${glyphs}
    COMMAND Python3::Interpreter ${lister} ${glyphs}
            ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/config ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${lister} ${texts}
    COMMENT "Listing the characters the game can show")
  set(cut)
  foreach(font DejaVuSans DejaVuSans-Bold)
    add_custom_command(OUTPUT ${out}/${font}.ttf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${MEME_PYFTSUBSET} ${MEME_FONT_DIR}/${font}.ttf --text-file=${glyphs} --output-file=${out}/${font}.ttf
              --legacy-kern --notdef-outline --layout-features= --drop-tables+=MATH,FFTM
      DEPENDS ${glyphs} ${MEME_FONT_DIR}/${font}.ttf
      COMMENT "Cutting ${font} to the game's characters")
    list(APPEND cut ${out}/${font}.ttf)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${cut})
  set(MEME_CUT_FONT_FILES ${cut} PARENT_SCOPE)
endfunction()
