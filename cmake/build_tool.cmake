# Programs of the game's own code that make files at build time (the icon, the compiled assets):
#   meme_build_tool(TARGET SOURCE LIBRARY...)   the program, linked with the game's libraries given,
#                                               and MEME_TOOL_<TARGET>: the command line that runs it
# The web build's tools run under node, with the machine's own files (emcmake's emulator line adds an
# option that newer nodes refuse).
function(meme_build_tool target source)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARGN})
  meme_warnings(${target})
  set(command $<TARGET_FILE:${target}>)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 node)
    set(command ${node} --no-experimental-fetch ${command})
  endif()
  set(MEME_TOOL_${target} ${command} PARENT_SCOPE)
endfunction()
