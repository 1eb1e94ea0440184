#include "core/sdl_companions.h"

#include <SDL_loadso.h>

namespace meme {

namespace {

#ifdef __EMSCRIPTEN__
#define MEME_BIND(prefix, name) f.name = &::prefix##name;
#else
#define MEME_BIND(prefix, name) \
  f.name = reinterpret_cast<decltype(f.name)>(Find(library, #prefix #name, complete));

void* Find(void* library, const char* name, bool& complete) {
  void* function = SDL_LoadFunction(library, name);
  complete = complete && function;
  return function;
}
#endif

template <typename Functions>
using Binder = void (*)(Functions& f, void* library, bool& complete);

// Opened once, on the first call. Every function is there or the library is of no use: a half-bound
// table never leaves here. An opened library stays for the rest of the process, as a linked one would.
template <typename Functions>
const Functions* Open([[maybe_unused]] const char* soname, Binder<Functions> bind) {
  static const Functions* const opened = [&]() -> const Functions* {
    static Functions functions;
    bool complete = true;
#ifdef __EMSCRIPTEN__
    bind(functions, nullptr, complete);
    return &functions;
#else
    void* library = SDL_LoadObject(soname);
    if (!library) return nullptr;
    bind(functions, library, complete);
    if (complete) return &functions;
    SDL_UnloadObject(library);
    return nullptr;
#endif
  }();
  return opened;
}

}  // namespace

const MixerFunctions* Mixer() {
  return Open<MixerFunctions>("libSDL2_mixer-2.0.so.0",
                              [](MixerFunctions& f, [[maybe_unused]] void* library,
                                 [[maybe_unused]] bool& complete) { MEME_MIXER_FUNCTIONS(MEME_BIND) });
}

const FontFunctions* Fonts() {
  return Open<FontFunctions>("libSDL2_ttf-2.0.so.0",
                             [](FontFunctions& f, [[maybe_unused]] void* library,
                                [[maybe_unused]] bool& complete) { MEME_FONT_FUNCTIONS(MEME_BIND) });
}

const ImageFunctions* Images() {
  return Open<ImageFunctions>("libSDL2_image-2.0.so.0",
                              [](ImageFunctions& f, [[maybe_unused]] void* library,
                                 [[maybe_unused]] bool& complete) { MEME_IMAGE_FUNCTIONS(MEME_BIND) });
}

}  // namespace meme
