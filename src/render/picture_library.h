// Named pictures: described in JSON art documents or made by code generators. The art documents are
// checked completely when added, so a bad one fails at load time with a message that says where, not
// later when a scene asks for the picture.
//
// Document format:
//   { "pictures": { "<name>": { "size": [w, h], "background": "#RRGGBB[AA]", "shapes": [ ... ] } } }
// "background" is optional (transparent). Sizes are whole numbers from 1 to kMaxPictureSide.
// Shapes are drawn in order; each is an object with "shape" and these fields:
//   circle    "center": [x, y], "radius": r
//   ellipse   "center": [x, y], "radii": [rx, ry]
//   rect      "rect": [x, y, w, h]
//   roundrect "rect": [x, y, w, h], "radius": r
//   polygon   "points": [[x, y], ...]  (3 or more, nonzero winding)
//   line      "points": [[x, y], ...]  (2 or more), "width": w  (round caps and joins)
//   gradient  "top": colour, "bottom": colour, optional "rect": [x, y, w, h] (whole picture
//             otherwise) and "radius": r. Nothing else.
// Coordinates are pixels, y down, from the top-left corner. Every shape but gradient takes "fill":
// colour (a line's colour too), optional "stroke": colour with "strokeWidth": w (a border just inside
// the edge), optional "outline": w up to 64 (the dark sticker outline, drawn outside the edge, so
// leave it room) and optional "shadow": true|false (soft, below); it needs a fill or a stroke, and
// an outline or shadow needs a fill. Any other field, a wrong type or a value out of range is an
// error. Colours are "#RRGGBB" or "#RRGGBBAA".
//
// Pictures of sized generators (portraits, boxes) are drawn at whatever size they are shown at, so a
// small card never holds a large picture; everything else has the one size its recipe gives it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "render/picture.h"

namespace meme {

// What a document's picture is drawn from, step by step: a shape in its dress (see the format above),
// or a gradient.
struct DressedShape {
  Shape shape;
  std::optional<Color> fill, stroke;
  float strokeWidth = 0.f;
  float outline = 0.f;
  bool shadow = false;
};
struct GradientStep {
  RoundedRectShape area;
  Color top, bottom;
};
using ArtStep = std::variant<DressedShape, GradientStep>;

struct PictureSize {
  int width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Used from the main thread only: Get and Size fill their caches.
class PictureLibrary {
 public:
  static constexpr int kMaxPictureSide = 2048;

  // Makes the picture for a name starting with the generator's prefix; nothing if it has none.
  using Generator = std::function<std::optional<Picture>(std::string_view name)>;
  // The same at a size asked for, from 1 to kMaxPictureSide each way.
  using SizedGenerator = std::function<std::optional<Picture>(std::string_view name, PictureSize size)>;

  // Adds every picture of a JSON art document, or none of them: on failure `error` says which
  // document, picture, shape and field is wrong. A name already defined is an error too.
  [[nodiscard]] bool AddDocument(std::string_view documentName, std::string_view jsonText,
                                 std::string& error);

  // A document checked as AddDocument checks it, its pictures written compactly for AddCompiled
  // (core/baked_assets.h keeps them for the game); nothing, with `error`, where AddDocument fails.
  static std::optional<std::string> Compile(std::string_view documentName, std::string_view jsonText,
                                            std::string& error);
  // Adds the pictures of a compiled document, or none: false, with `error`, for a name already
  // defined or bytes that are not what Compile writes.
  bool AddCompiled(std::string_view documentName, std::string_view compiled, std::string& error);

  // Names starting with `prefix` that no document defines go to `generator`; the longest matching
  // prefix wins, and a prefix added again replaces its generator.
  void AddGenerator(std::string prefix, Generator generator);
  // A generator that draws at any size; `natural` is the size a picture takes where nothing says
  // otherwise (a world sprite without a size of its own).
  void AddSizedGenerator(std::string prefix, SizedGenerator generator, PictureSize natural);

  // A freshly drawn picture, not kept: the caller owns its pixels (the renderer drops them once they
  // are a texture). `size` counts for pictures that are Scalable only; the others, and a size with
  // a side of 0, come at their own size. Nothing for a name nobody knows, or when the generator
  // makes nothing or a picture whose pixel count does not match its size.
  [[nodiscard]] std::optional<Picture> Make(std::string_view name, PictureSize size = {});

  // The picture at its own size, drawn on first use and kept for the library's lifetime (the
  // pointer stays valid); for tools and tests. nullptr where Make gives nothing; a refused name is
  // asked again next time.
  const Picture* Get(std::string_view name);

  // The picture's own size, without drawing it where the recipe or the generator tells it (a plain
  // generator's picture is drawn once to learn it; only the size is kept).
  std::optional<PictureSize> Size(std::string_view name);

  // Whether Make draws the picture at the size asked for.
  bool Scalable(std::string_view name) const;

  // Whether Get can be expected to give a picture, without drawing it: a document defines the name,
  // or a generator's prefix matches it.
  bool Has(std::string_view name) const;

  // The names the documents define, sorted.
  std::vector<std::string> Names() const;

 private:
  // A checked document entry: what Get draws on first use.
  struct Recipe {
    int width = 0, height = 0;
    Color background = Color::Clear();
    std::vector<ArtStep> steps;
  };
  using Recipes = std::map<std::string, Recipe, std::less<>>;

  // Reads and checks a document's pictures, a name this library defines already included; false,
  // with the message AddDocument gives, when anything is wrong.
  bool Parse(std::string_view documentName, std::string_view jsonText, Recipes& out,
             std::string& error) const;

  struct GeneratorEntry {
    SizedGenerator make;
    std::optional<PictureSize> natural;  // set for sized generators only
  };

  const GeneratorEntry* FindGenerator(std::string_view name) const;

  Recipes recipes_;
  std::map<std::string, GeneratorEntry, std::less<>> generators_;
  std::map<std::string, Picture, std::less<>> built_;
  std::map<std::string, PictureSize, std::less<>> sizes_;
};

}  // namespace meme
