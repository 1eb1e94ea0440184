#include "render/text_rasteriser.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/sdl_companions.h"
#include "core/sdl_results.h"
#include "render/output_pixels.h"
#include "ui/rich_text.h"
#include "ui/ui.h"

namespace meme {

namespace {

// Texts not drawn for a tenth of a second go (a score that changes every frame leaves a trail of old
// ones, a list scrolled fast a trail of names), and past the soft limit every text not drawn this frame.
constexpr size_t kTextCacheSoftLimit = 128;
constexpr uint64_t kTextUnusedFrames = 6;
// A label shows at most this many characters.
constexpr size_t kMaxLabelCharacters = 4096;

int LineSkip(const FontFunctions& ttf, TTF_Font* font, float spacing) {
  return static_cast<int>(static_cast<float>(ttf.FontLineSkip(font)) *
                          std::clamp(WindowCoordinate(spacing), 0.f, 16.f));
}

// The largest n from lo to hi for which ok(n) holds, where it holds for lo and, once it fails, fails
// for every larger n.
template <class Ok>
int LargestThat(int lo, int hi, Ok&& ok) {
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (ok(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// The first `kept` characters of the runs, without the spaces they end in ("Иван…", not "Иван …"),
// and a "…" after them. `runs` holds at least one run.
std::vector<TextRun> CutRuns(const std::vector<TextRun>& runs, size_t kept) {
  std::vector<TextRun> cut;
  for (const TextRun& run : runs) {
    if (kept == 0) break;
    cut.push_back({Utf8Truncate(run.text, kept), run.color, run.size});
    kept -= Utf8Length(cut.back().text);
  }
  while (!cut.empty()) {
    std::string& text = cut.back().text;
    text.erase(text.find_last_not_of(" \n") + 1);
    if (!text.empty()) break;
    cut.pop_back();
  }
  if (cut.empty()) cut.push_back({"", runs.front().color, runs.front().size});
  cut.back().text += "…";
  return cut;
}

// The outline's width in output pixels: the label's picture is that much larger on every side.
int OutlinePixels(const Text& text, float scale) {
  return static_cast<int>(std::ceil(std::clamp(WindowCoordinate(text.outline * scale), 0.f, 64.f)));
}

// The width a label's lines break at, in output pixels.
int WrapWidth(const Text& text, Vec2 box, float scale) {
  return text.wrap ? std::max(1, Pixels(box.x * scale, 1 << 24)) : 1 << 30;
}

// The room a fitted label's text has, in output pixels: its box less the outline, in the whole pixels
// that the box covers wherever it is placed.
SDL_Point Room(const Text& text, Vec2 box, float scale) {
  const auto whole = [](float v) { return static_cast<int>(std::clamp(WindowCoordinate(v), 0.f, 1e7f)); };
  const int pad = OutlinePixels(text, scale);
  return {whole(box.x * scale) - 2 * pad, whole(box.y * scale) - 2 * pad};
}

}  // namespace

// A label's text laid out in lines, in output pixels.
struct TextLayout {
  // A run's words that share a line.
  struct Piece {
    std::string text;
    Color color;
    int pixels;  // the font's size
    int x = 0, w = 0, line = 0;
  };
  struct Line {
    int width = 0, ascent = 0, height = 0, top = 0;
  };
  float fontSize = 0.f;  // the label's size it is laid out at, in design pixels
  std::vector<Piece> pieces;
  std::vector<Line> lines;
  int width = 0, height = 0;  // without the outline
  bool drawable = true;       // false when no font could be had
  bool Fits(SDL_Point room) const { return width <= room.x && height <= room.y; }
};

TextRasteriser::TextRasteriser(TextureCache& textures, std::filesystem::path fonts, Log& log)
    : textures_(textures), fonts_(std::move(fonts)), log_(log) {
  ttf_ = Fonts();
  if (!ttf_ || (!ttf_->WasInit() && ttf_->Init() != 0)) {
    log_.Line(std::string("Text drawing is unavailable: ") + SDL_GetError());
    ttf_ = nullptr;
  }
  textures_.OnLabelGone([this](const std::string& key) { texts_.erase(key); });
}

TextRasteriser::~TextRasteriser() {
  Release();
  textures_.OnLabelGone(nullptr);
  for (const Typeface& face : faces_)
    if (face.font) ttf_->CloseFont(face.font);
}

void TextRasteriser::Release() {
  for (auto& [key, t] : texts_) textures_.Destroy(t);
  texts_.clear();
}

// One font of each weight, set to the size wanted before each use: a font opened for every size
// keeps its own copy of the font's tables, and labels are laid out only when they change.
TTF_Font* TextRasteriser::Font(int pixelSize, bool bold) {
  if (!ttf_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  Typeface& face = faces_[bold ? 1 : 0];
  if (!face.font && !face.tried) {
    face.tried = true;
    const std::filesystem::path file = fonts_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // Through SDL's file layer, which also reads the font from inside an Android app.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    face.font = rw ? ttf_->OpenFontRW(rw, 1, pixelSize) : nullptr;
    face.size = pixelSize;
    if (!face.font && !fontWarned_) {
      log_.Line("The font " + file.string() + " could not be opened: " + SDL_GetError());
      fontWarned_ = true;
    }
  }
  if (face.font && face.size != pixelSize && ttf_->SetFontSize(face.font, pixelSize) == 0)
    face.size = pixelSize;
  return face.font;
}

TextRasteriser::TextTexture* TextRasteriser::Render(const Text& text, Vec2 box) {
  if (text.text.empty()) return nullptr;
  const std::string shown = Utf8Truncate(LabelText(text), kMaxLabelCharacters);
  std::string key = shown + '\x1f' + std::to_string(text.fontSize) + '>' + std::to_string(leastSize_) +
                    text.color.ToHex() + std::to_string(text.bold) + std::to_string(text.richText) +
                    std::to_string(text.alignment) + std::to_string(WrapWidth(text, box, scale_)) +
                    std::to_string(scale_) + std::to_string(text.markupScale) + std::to_string(text.outline) +
                    std::to_string(text.lineSpacing);
  if (text.minFontSize > 0.f) {
    // A fitted label is laid out for its box: another box may shrink or cut it otherwise.
    const auto [w, h] = Room(text, box, scale_);
    key += '~' + std::to_string(text.minFontSize) + '@' + std::to_string(w) + 'x' + std::to_string(h);
  }
  auto [it, inserted] = texts_.try_emplace(key);
  TextTexture& entry = it->second;
  entry.lastFrame = textures_.frame();
  if (!inserted) {
    textures_.Touch(entry);
    return &entry;
  }
  const TextLayout layout = LayOutLabel(shown, text, box);
  if (!layout.drawable) return nullptr;
  if (layout.width <= 0 || layout.height <= 0) return &entry;
  SDL_Surface* canvas = PaintText(layout, text);
  if (!canvas) return &entry;
  static_cast<TextureCache::Placed&>(entry) = textures_.Place(canvas, key, true);
  entry.w = canvas->w;
  entry.h = canvas->h;
  SDL_FreeSurface(canvas);
  return &entry;
}

TextRasteriser::ShownText TextRasteriser::Shown(const Text& text, Vec2 size) {
  const TextLayout layout = LayOutLabel(Utf8Truncate(LabelText(text), kMaxLabelCharacters), text, size);
  const float pad = 2.f * static_cast<float>(OutlinePixels(text, scale_));
  ShownText shown{
      "", layout.fontSize,
      Vec2{static_cast<float>(layout.width) + pad, static_cast<float>(layout.height) + pad} / scale_};
  for (const TextLayout::Piece& p : layout.pieces) {
    shown.text += p.text;
    if (p.text.find_first_not_of(' ') != std::string::npos)
      shown.leastSize = std::min(shown.leastSize, static_cast<float>(p.pixels) / scale_);
  }
  return shown;
}

std::string TextRasteriser::LabelText(const Text& text) const {
  return translations_ ? text.Shown(*translations_) : text.text;
}

// The label's text laid out for its box: as it is, or fitted to the box.
TextLayout TextRasteriser::LayOutLabel(const std::string& shown, const Text& text, Vec2 box) {
  const std::vector<TextRun> runs = ParseRichText(shown, text.color, text.fontSize, text.richText);
  const int wrapWidth = WrapWidth(text, box, scale_);
  if (text.minFontSize > 0.f && !runs.empty()) return FitText(runs, text, wrapWidth, Room(text, box, scale_));
  return LayOutText(runs, text, text.fontSize, wrapWidth);
}

// Lays the runs out word by word into lines that break at `wrapWidth`, the label's own size drawn
// at `fontSize` and its markup's sizes in proportion, none under the least size.
TextLayout TextRasteriser::LayOutText(const std::vector<TextRun>& runs, const Text& text, float fontSize,
                                      int wrapWidth) {
  TextLayout layout;
  layout.fontSize = fontSize;
  const float shrink = text.fontSize > 0.f ? fontSize / text.fontSize : 1.f;
  layout.lines.emplace_back();
  for (const TextRun& run : runs) {
    const float size =
        std::max((run.size == text.fontSize ? run.size : run.size * text.markupScale) * shrink, leastSize_);
    const int pixels = Pixels(size * scale_, 10'000);
    TTF_Font* font = Font(pixels, text.bold);
    if (!font) {
      layout.drawable = false;
      return layout;
    }
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        layout.lines.emplace_back();
        ++i;
        continue;
      }
      size_t end = run.text.find_first_of(" \n", i);
      if (end != std::string::npos && run.text[end] == ' ') end = run.text.find_first_not_of(' ', end);
      if (end == std::string::npos) end = run.text.size();
      const std::string word = run.text.substr(i, end - i);
      i = end;
      int w = 0, h = 0;
      SdlOk(ttf_->SizeUTF8(font, word.c_str(), &w, &h), log_);
      if (layout.lines.back().width > 0 && layout.lines.back().width + w > wrapWidth)
        layout.lines.emplace_back();
      TextLayout::Line& line = layout.lines.back();
      layout.pieces.push_back(
          {word, run.color, pixels, line.width, w, static_cast<int>(layout.lines.size()) - 1});
      line.width += w;
      line.ascent = std::max(line.ascent, ttf_->FontAscent(font));
      line.height = std::max(line.height, LineSkip(*ttf_, font, text.lineSpacing));
    }
  }
  // Empty lines keep the height of the label's own size.
  TTF_Font* baseFont = Font(Pixels(std::max(fontSize, leastSize_) * scale_, 10'000), text.bold);
  const int baseSkip = baseFont ? LineSkip(*ttf_, baseFont, text.lineSpacing) : 0;
  for (TextLayout::Line& line : layout.lines) {
    if (line.height == 0) line.height = baseSkip, line.ascent = baseSkip * 3 / 4;
    line.top = layout.height;
    layout.height += line.height;
    layout.width = std::max(layout.width, line.width);
  }
  return layout;
}

// A text too large for the room is drawn at the largest size, in whole output pixels, from the
// label's own down to its floor (or the least size, if that is more), at which it fits; past the
// floor it is cut.
TextLayout TextRasteriser::FitText(const std::vector<TextRun>& runs, const Text& text, int wrapWidth,
                                   SDL_Point room) {
  TextLayout whole = LayOutText(runs, text, text.fontSize, wrapWidth);
  if (whole.Fits(room)) return whole;
  const auto at = [&](int pixels) { return LayOutText(runs, text, pixels / scale_, wrapWidth); };
  const int most = Pixels(text.fontSize * scale_, 10'000);
  const int floor = Pixels(std::max(text.minFontSize, leastSize_) * scale_, 10'000);
  const int least = std::clamp(floor, 1, std::max(1, most));
  if (!at(least).Fits(room)) return CutText(runs, text, least / scale_, wrapWidth, room);
  return at(LargestThat(least, most - 1, [&](int pixels) { return at(pixels).Fits(room); }));
}

// As many of the text's first characters as fit the room before a "…".
TextLayout TextRasteriser::CutText(const std::vector<TextRun>& runs, const Text& text, float fontSize,
                                   int wrapWidth, SDL_Point room) {
  const auto cut = [&](int kept) {
    return LayOutText(CutRuns(runs, static_cast<size_t>(kept)), text, fontSize, wrapWidth);
  };
  int characters = 0;  // no more than a label shows
  for (const TextRun& run : runs) characters += static_cast<int>(Utf8Length(run.text));
  return cut(LargestThat(0, std::max(0, characters - 1), [&](int kept) { return cut(kept).Fits(room); }));
}

// The laid-out text drawn into a picture of its own size and the outline's, or null.
SDL_Surface* TextRasteriser::PaintText(const TextLayout& layout, const Text& text) {
  const int pad = OutlinePixels(text, scale_);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::min(layout.width + 2 * pad, kMaxPicturePixels),
                                                       std::min(layout.height + 2 * pad, kMaxPicturePixels),
                                                       32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SdlOk(SDL_FillRect(canvas, nullptr, 0), log_);
  const int column = text.alignment % 3;
  for (const TextLayout::Piece& p : layout.pieces) {
    if (p.text.find_first_not_of(' ') == std::string::npos) continue;
    const TextLayout::Line& line = layout.lines[p.line];
    const int shift = column == 0   ? 0
                      : column == 1 ? (layout.width - line.width) / 2
                                    : layout.width - line.width;
    const int x = pad + shift + p.x;
    TTF_Font* font = Font(p.pixels, text.bold);
    const int y = pad + line.top + line.ascent - ttf_->FontAscent(font);
    if (pad > 0) {
      ttf_->SetFontOutline(font, pad);
      const SDL_Color oc{Byte(text.outlineColor.r), Byte(text.outlineColor.g), Byte(text.outlineColor.b),
                         Byte(text.outlineColor.a)};
      if (SDL_Surface* o = ttf_->RenderUTF8_Blended(font, p.text.c_str(), oc)) {
        SDL_Rect at{x - pad, y - pad, o->w, o->h};
        SdlOk(SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND), log_);
        SdlOk(SDL_BlitSurface(o, nullptr, canvas, &at), log_);
        SDL_FreeSurface(o);
      }
      ttf_->SetFontOutline(font, 0);
    }
    const SDL_Color c{Byte(p.color.r), Byte(p.color.g), Byte(p.color.b), Byte(p.color.a)};
    if (SDL_Surface* s = ttf_->RenderUTF8_Blended(font, p.text.c_str(), c)) {
      SDL_Rect at{x, y, s->w, s->h};
      // Pieces never overlap: copying keeps the glyphs' own alpha, blending would darken their rims.
      SdlOk(SDL_SetSurfaceBlendMode(s, pad > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE), log_);
      SdlOk(SDL_BlitSurface(s, nullptr, canvas, &at), log_);
      SDL_FreeSurface(s);
    }
  }
  return canvas;
}

void TextRasteriser::Trim() {
  const uint64_t frame = textures_.frame();
  const uint64_t keepFrom = texts_.size() > kTextCacheSoftLimit
                                ? frame
                                : (frame > kTextUnusedFrames ? frame - kTextUnusedFrames : 0);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastFrame < keepFrom) {
      textures_.Destroy(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace meme
