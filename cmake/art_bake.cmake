# The art documents compiled for the game's start (platform/art_bake.h): art.bake beside the fonts in
# the build's assets, made again when a document or the picture code changes.
include(cmake/build_tool.cmake)
meme_build_tool(meme-art-bake src/app/art_baker.cpp)
file(GLOB MEME_ART_DOCUMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.json)
set(MEME_ART_BAKE ${MEME_ASSETS_OUT}/art.bake)
add_custom_command(OUTPUT ${MEME_ART_BAKE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MEME_ASSETS_OUT}
  COMMAND ${MEME_TOOL_meme-art-bake} ${MEME_ART_BAKE} ${MEME_ART_DOCUMENTS}
  DEPENDS meme-art-bake ${MEME_ART_DOCUMENTS}
  COMMENT "Compiling the art documents")
add_custom_target(meme_art ALL DEPENDS ${MEME_ART_BAKE})
