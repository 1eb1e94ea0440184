// Text labels as pictures: laid out in lines with their colour and size runs, fitted to their box
// where the label asks for it, drawn with DejaVu Sans and kept as textures (on the atlas pages when
// small) until they change or go undrawn for a tenth of a second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/math.h"
#include "render/texture_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace meme {

class Log;
struct FontFunctions;
class Text;
class Translations;
struct TextRun;
struct TextLayout;

class TextRasteriser {
 public:
  struct TextTexture : TextureCache::Placed {
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
  };
  // What a label shows in a box of `size` design pixels: its text without markup, and its size in
  // design pixels (smaller, and the text cut with "…", where the label fits its text to its box);
  // `extent` is the room the laid-out lines take, outline included, in design pixels; `leastSize`
  // the smallest size any of its letters is drawn at (in whole output pixels, as design pixels).
  struct ShownText {
    std::string text;
    float fontSize = 0.f;
    Vec2 extent;
    float leastSize = std::numeric_limits<float>::infinity();
  };

  // The fonts are DejaVuSans.ttf and DejaVuSans-Bold.ttf in `fonts`, opened when first used.
  TextRasteriser(TextureCache& textures, std::filesystem::path fonts, Log& log);
  ~TextRasteriser();
  TextRasteriser(const TextRasteriser&) = delete;
  TextRasteriser& operator=(const TextRasteriser&) = delete;

  // Output pixels to a design pixel: labels are laid out and drawn at this scale.
  void SetScale(float scale) { scale_ = scale; }
  // No letter is drawn under this many design pixels (0: as the labels ask).
  void SetLeastSize(float designPixels) { leastSize_ = designPixels; }
  // The language labels are shown in (the scene's engine's); none: as written.
  void SetTranslations(const Translations* texts) { translations_ = texts; }
  // The label's texture, made when first asked for; `box` is the label's size at rest in design
  // pixels: an animation's scale never lays it out again. nullptr where no font could be had.
  TextTexture* Render(const Text& text, Vec2 box);
  ShownText Shown(const Text& text, Vec2 size);

  // Lets go the labels not drawn for a while, or, past the soft limit, all not drawn this frame.
  void Trim();
  // Lets every label go.
  void Release();

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  // The label's text in the language shown.
  std::string LabelText(const Text& text) const;
  TextLayout LayOutLabel(const std::string& shown, const Text& text, Vec2 box);
  TextLayout LayOutText(const std::vector<TextRun>& runs, const Text& text, float fontSize, int wrapWidth);
  TextLayout FitText(const std::vector<TextRun>& runs, const Text& text, int wrapWidth, SDL_Point room);
  TextLayout CutText(const std::vector<TextRun>& runs, const Text& text, float fontSize, int wrapWidth,
                     SDL_Point room);
  SDL_Surface* PaintText(const TextLayout& layout, const Text& text);

  TextureCache& textures_;
  std::filesystem::path fonts_;
  Log& log_;
  float scale_ = 1.f;
  float leastSize_ = 0.f;
  const Translations* translations_ = nullptr;
  struct Typeface {
    TTF_Font* font = nullptr;
    int size = 0;  // in pixels, as set last
    bool tried = false;
  };
  Typeface faces_[2];  // regular, bold
  const FontFunctions* ttf_ = nullptr;  // null when the font library did not open: no text
  std::map<std::string, TextTexture> texts_;
  bool fontWarned_ = false;
};

}  // namespace meme
