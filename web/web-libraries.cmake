# The web build's libraries come from scripts/web-libs.sh: static builds whose CMake packages name
# their targets *-static, and a libc++ that needs two small compatibility headers.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# Exceptions are off by default in emscripten; the game catches its own (bad scene files, scripts).
# WebAssembly's own exceptions cost nothing until one is thrown, where emscripten's JavaScript ones
# leave the wasm at every call that may throw: the menu shows in half the time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang sees an unused private field that g++ does not, and warns about the experimental coroutines
# the compatibility header forwards to.
set(MEME_WEB_WARNING_OPTIONS -Wno-unused-private-field -Wno-deprecated-experimental-coroutine)
