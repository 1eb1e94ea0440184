# The web version: index.html (web/shell.html), index.js, index.wasm and index.data (the assets,
# the config and the fonts) in the build folder.
set(MEME_WEB ${CMAKE_CURRENT_LIST_DIR})
add_executable(meme-web src/app/web_main.cpp)
target_link_libraries(meme-web PRIVATE meme_app)
add_dependencies(meme-web meme_fonts)
meme_warnings(meme-web)
set_target_properties(meme-web PROPERTIES OUTPUT_NAME index SUFFIX .html
                                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(MEME_WEB_EXPORTS _main _meme_web_get _meme_web_centre _meme_web_focus_lost)
list(JOIN MEME_WEB_EXPORTS "," MEME_WEB_EXPORT_LIST)
target_link_options(meme-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=${MEME_WEB_EXPORT_LIST} -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's sound calls these from its own JS; a "$" in an option would be mangled on the way here.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MEME_WEB}/library-functions.json
  -lidbfs.js "SHELL:--pre-js ${MEME_WEB}/page.js" "SHELL:--shell-file ${MEME_WEB}/shell.html" -sMINIFY_HTML=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${MEME_ASSETS_OUT}/fonts@/assets/fonts"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config")
set_property(TARGET meme-web APPEND PROPERTY LINK_DEPENDS
  ${MEME_WEB}/page.js ${MEME_WEB}/shell.html ${MEME_WEB}/library-functions.json)
file(GLOB_RECURSE MEME_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/config/*)
set_property(TARGET meme-web APPEND PROPERTY LINK_DEPENDS ${MEME_WEB_DATA})
