# The game's icon: the art document's "app/icon", drawn by the game's picture code at build time.
#   meme_icon(OUT_PNG SIZE)   the icon SIZE pixels wide
add_executable(meme-icon src/app/icon_writer.cpp)
target_link_libraries(meme-icon PRIVATE meme_render nlohmann_json::nlohmann_json)
meme_warnings(meme-icon)
if(EMSCRIPTEN)
  # The web build's tool runs under node, with the machine's own files (emcmake's emulator line adds
  # an option that newer nodes refuse).
  target_link_options(meme-icon PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 MEME_NODE)
  set(MEME_ICON_TOOL ${MEME_NODE} --no-experimental-fetch $<TARGET_FILE:meme-icon>)
else()
  set(MEME_ICON_TOOL $<TARGET_FILE:meme-icon>)
endif()

function(meme_icon out size)
  add_custom_command(OUTPUT ${out}
    COMMAND ${MEME_ICON_TOOL} ${CMAKE_SOURCE_DIR}/assets/art/app.json app/icon ${out} ${size}
    DEPENDS meme-icon ${CMAKE_SOURCE_DIR}/assets/art/app.json
    COMMENT "Drawing the game's icon, ${size} pixels")
endfunction()
