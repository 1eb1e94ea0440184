// SDL's companion libraries, each opened the first time the game needs it: the mixer when a sound
// device opens, the font library when a renderer starts, the image library when a picture is first
// written as PNG. Linked with the program, they and what they pull in (the mixer's MIDI synthesiser
// and codecs, the font shaper, the image formats: some forty shared objects) would be mapped and
// relocated before main() on every start, though a headless start uses none of them. The browser
// build links them into its one program; there they are at hand from the start.
//
// Each accessor hands back the library's functions, or null when it cannot be opened (SDL_GetError
// says why); the game then plays muted, or draws no text, or writes no picture.
#pragma once

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace meme {

// The functions the game calls, as X(prefix, name).
// clang-format off
#define MEME_MIXER_FUNCTIONS(X)                                                                   \
  X(Mix_, OpenAudio) X(Mix_, CloseAudio) X(Mix_, AllocateChannels) X(Mix_, LoadWAV_RW)            \
  X(Mix_, LoadMUS_RW) X(Mix_, FreeChunk) X(Mix_, FreeMusic) X(Mix_, PlayChannel) X(Mix_, PlayMusic) \
  X(Mix_, HaltChannel) X(Mix_, HaltMusic) X(Mix_, Playing) X(Mix_, Pause) X(Mix_, Resume)          \
  X(Mix_, PauseMusic) X(Mix_, ResumeMusic) X(Mix_, Volume) X(Mix_, VolumeMusic) X(Mix_, MasterVolume)
#define MEME_FONT_FUNCTIONS(X)                                                                    \
  X(TTF_, Init) X(TTF_, WasInit) X(TTF_, Quit) X(TTF_, OpenFontRW) X(TTF_, CloseFont)              \
  X(TTF_, SetFontSize) X(TTF_, SetFontOutline) X(TTF_, FontAscent) X(TTF_, FontLineSkip)           \
  X(TTF_, SizeUTF8) X(TTF_, RenderUTF8_Blended)
#define MEME_IMAGE_FUNCTIONS(X) X(IMG_, Init) X(IMG_, SavePNG_RW)
// clang-format on

#define MEME_COMPANION_FUNCTION(prefix, name) decltype(&::prefix##name) name = nullptr;
struct MixerFunctions {
  MEME_MIXER_FUNCTIONS(MEME_COMPANION_FUNCTION)
};
struct FontFunctions {
  MEME_FONT_FUNCTIONS(MEME_COMPANION_FUNCTION)
};
struct ImageFunctions {
  MEME_IMAGE_FUNCTIONS(MEME_COMPANION_FUNCTION)
};
#undef MEME_COMPANION_FUNCTION

// SDL_mixer (Mix_OpenAudio is MixerFunctions::OpenAudio, and so on).
const MixerFunctions* Mixer();
// SDL_ttf.
const FontFunctions* Fonts();
// SDL_image.
const ImageFunctions* Images();

}  // namespace meme
