# The web version: index.html (web/shell.html), index.js, index.wasm and index.data (the assets,
# the config and the fonts) in the build folder, and the site a host serves (site/): those files,
# the home-screen icons, the manifest and the service worker, each packed with gzip and brotli.
set(MEME_WEB ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The fonts are the desktop game's (cmake/fonts.cmake): cut to the letters the game can show, the
# whole of DejaVu Sans being two thirds of the data package otherwise.
file(GLOB_RECURSE MEME_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/config/*)
set(MEME_WEB_FONTS ${MEME_ASSETS_OUT}/fonts)
set(MEME_WEB_FONT_FILES ${MEME_CUT_FONT_FILES})

add_executable(meme-web src/app/web_main.cpp src/app/web_secret_search.cpp src/app/web_ui_sizes.cpp)
target_link_libraries(meme-web PRIVATE meme_app nlohmann_json::nlohmann_json)
add_dependencies(meme-web meme_fonts meme_baked_assets)
meme_warnings(meme-web)
set_target_properties(meme-web PROPERTIES OUTPUT_NAME index SUFFIX .html
                                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(MEME_WEB_EXPORTS _main _meme_web_get _meme_web_centre _meme_web_focus_lost _meme_web_text _meme_web_field_at)
list(JOIN MEME_WEB_EXPORTS "," MEME_WEB_EXPORT_LIST)
target_link_options(meme-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=${MEME_WEB_EXPORT_LIST} -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's sound calls these from its own JS; a "$" in an option would be mangled on the way here.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MEME_WEB}/library-functions.json
  -lidbfs.js "SHELL:--pre-js ${MEME_WEB}/page.js" "SHELL:--shell-file ${MEME_WEB}/shell.html" -sMINIFY_HTML=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The notes on the scene files are for their authors, not for the game.
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/scenes/README.md"
  "SHELL:--preload-file ${MEME_WEB_FONTS}@/assets/fonts"
  "SHELL:--preload-file ${MEME_ASSETS_BAKE}@/assets/assets.bake"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/config")
set_property(TARGET meme-web APPEND PROPERTY LINK_DEPENDS
  ${MEME_WEB}/page.js ${MEME_WEB}/shell.html ${MEME_WEB}/library-functions.json ${MEME_WEB_DATA}
  ${MEME_WEB_FONT_FILES} ${MEME_ASSETS_BAKE})

# The promo codes' derivations run in a web worker of their own small module (secret-worker.js and
# .wasm: the derivation and nothing else), so that no frame of the page waits for one.
add_executable(secret-worker src/app/web_secret_worker.cpp)
target_link_libraries(secret-worker PRIVATE meme_services)
meme_warnings(secret-worker)
set_target_properties(secret-worker PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(secret-worker PRIVATE
  --no-entry -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_meme_derive_secret,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${MEME_WEB}/secret-worker-messages.js")
set_property(TARGET secret-worker APPEND PROPERTY LINK_DEPENDS ${MEME_WEB}/secret-worker-messages.js)

# The site: what a browser may ask for, and nothing else of the build folder.
include(cmake/icon.cmake)
meme_icon(${CMAKE_BINARY_DIR}/icon-192.png 192)
meme_icon(${CMAKE_BINARY_DIR}/icon-512.png 512)
set(MEME_SITE_FILES index.html index.js index.wasm index.data secret-worker.js secret-worker.wasm icon-192.png
                    icon-512.png)
list(TRANSFORM MEME_SITE_FILES PREPEND ${CMAKE_BINARY_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/build.json
  COMMAND Python3::Interpreter ${MEME_WEB}/make-site.py ${CMAKE_BINARY_DIR}/site
          ${MEME_SITE_FILES} ${MEME_WEB}/manifest.webmanifest ${MEME_WEB}/sw.js
  # index.js, index.wasm and index.data are written with index.html, which the target stands for;
  # secret-worker.wasm with secret-worker.js.
  DEPENDS meme-web secret-worker ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
          ${MEME_WEB}/make-site.py ${MEME_WEB}/sw.js ${MEME_WEB}/manifest.webmanifest
  COMMENT "Putting the site together in site/")
add_custom_target(meme_web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/build.json)
