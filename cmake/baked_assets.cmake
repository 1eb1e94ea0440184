# The assets compiled for the game's start (core/baked_assets.h): assets.bake beside the fonts in
# the build's assets, made again when an asset or the code that reads it changes.
include(cmake/build_tool.cmake)
meme_build_tool(meme-asset-bake src/app/asset_baker.cpp meme_menu)
file(GLOB MEME_BAKED_ART RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
file(GLOB_RECURSE MEME_BAKED_SCENES RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/scenes/*.json)
set(MEME_BAKED_FILES ${MEME_BAKED_ART} heroes.json ${MEME_BAKED_SCENES})
list(TRANSFORM MEME_BAKED_FILES PREPEND ${CMAKE_SOURCE_DIR}/assets/ OUTPUT_VARIABLE MEME_BAKED_SOURCES)
set(MEME_ASSETS_BAKE ${MEME_ASSETS_OUT}/assets.bake)
add_custom_command(OUTPUT ${MEME_ASSETS_BAKE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MEME_ASSETS_OUT}
  COMMAND ${MEME_TOOL_meme-asset-bake} ${MEME_ASSETS_BAKE} ${CMAKE_SOURCE_DIR}/assets ${MEME_BAKED_FILES}
  DEPENDS meme-asset-bake ${MEME_BAKED_SOURCES}
  COMMENT "Compiling the art documents, the roster and the scene files")
add_custom_target(meme_baked_assets ALL DEPENDS ${MEME_ASSETS_BAKE})
