# The game's icon: the art document's "app/icon", drawn by the game's picture code at build time.
#   meme_icon(OUT_PNG SIZE)   the icon SIZE pixels wide
include(cmake/build_tool.cmake)
meme_build_tool(meme-icon src/app/icon_writer.cpp meme_render nlohmann_json::nlohmann_json)

function(meme_icon out size)
  add_custom_command(OUTPUT ${out}
    COMMAND ${MEME_TOOL_meme-icon} ${CMAKE_SOURCE_DIR}/assets/art/app.json app/icon ${out} ${size}
    DEPENDS meme-icon ${CMAKE_SOURCE_DIR}/assets/art/app.json
    COMMENT "Drawing the game's icon, ${size} pixels")
endfunction()
