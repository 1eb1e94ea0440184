/*
 * Draws small pictures in memory and checks their pixels, first straight through PictureCanvas,
 * then through PictureLibrary, which makes named pictures from JSON documents, from their compiled
 * form or from generators. The canvas tests pick points whose coverage can be worked out by hand
 * and read them back with Bytes and Alpha. The library tests feed in documents, good and broken,
 * and look at what Get, Has and Names then return and at what the error text mentions. BakedAssets
 * is tested as the container that hands compiled documents back for their exact source text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "core/baked_assets.h"
#include "render/picture.h"
#include "render/picture_library.h"

namespace meme {
namespace {

// value() throws when the text is no colour, so a mistyped constant stops the test instead of
// being compared as some other colour.
Color Hex(std::string_view hex) { return Color::FromHex(hex).value(); }

// Channels as 0..255 integers, for exact-ish comparisons.
std::array<int, 4> Bytes(const Picture& p, int x, int y) {
  const Color c = PixelColor(p, x, y);
  // Rounds instead of truncating: 0x80 comes back as about 0.50196, and a product of 127.99999
  // would become 127 under a plain cast.
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int Alpha(const Picture& p, int x, int y) { return Bytes(p, x, y)[3]; }

// The default tolerance of 1 allows for a rounding step in blending; callers pass 0 where a colour
// must come through unchanged.
void ExpectNear(std::array<int, 4> actual, std::array<int, 4> expected, int tolerance = 1) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

TEST(Picture, PixelBytesInMemoryAreRgba) {
  const uint32_t pixel = PackRgba({0x11, 0x22, 0x33, 0x44});
  uint8_t bytes[4];
  // Copied out as bytes because the order in memory is what counts here. Shifts would not show it:
  // on a little-endian machine the word has to be 0x44332211 for red to come first.
  std::memcpy(bytes, &pixel, 4);
  EXPECT_EQ(bytes[0], 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x33);
  EXPECT_EQ(bytes[3], 0x44);
}

TEST(PictureCanvas, CircleIsSolidInsideEmptyOutsideAndSoftAtTheRim) {
  PictureCanvas canvas(40, 40);
  // Pixel centres lie at half coordinates, so a centre at y 20.5 is level with the pixels of row
  // 20, and the rim crosses that row at x = 20 + 12.5 = 32.5. Pixel (20, 36) has its centre 16 px
  // below, well past the radius.
  canvas.FillCircle(20.f, 20.5f, 12.5f, Color::White());
  const Picture& p = canvas.picture();
  EXPECT_EQ(Alpha(p, 20, 20), 255);
  EXPECT_EQ(Alpha(p, 2, 2), 0);
  EXPECT_EQ(Alpha(p, 20, 36), 0);
  // Pixel (32, 20) has its centre (32.5, 20.5) exactly on the rim: half covered.
  EXPECT_NEAR(Alpha(p, 32, 20), 128, 2);
}

// Summed coverage equals the shape's area only if the rims are anti-aliased right and no block of
// pixels was wrongly taken as wholly inside or outside.
TEST(PictureCanvas, CoveredAreaMatchesTheShape) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    const char* what;
    Shape shape;
    float area;
  };
  // The areas come from geometry, not from an earlier run. The rounded rectangle loses (4 - pi) *
  // r * r at its corners, with r * r = 256. The triangle is half the cross product of two edges:
  // (108 * 107 - 20 * 30) / 2 = 5478. The thick line is a 10 px band as long as the segment, plus
  // two half discs of radius 5 that make one disc of pi * 25.
  const Case cases[] = {
      {"circle", CircleShape{{64.f, 64.f}, 40.3f}, pi * 40.3f * 40.3f},
      {"thin ellipse", EllipseShape{{64.f, 64.f}, {60.f, 5.5f}}, pi * 60.f * 5.5f},
      {"tall ellipse", EllipseShape{{64.f, 64.f}, {9.f, 58.f}}, pi * 9.f * 58.f},
      {"rounded rect", RoundedRectShape{10.3f, 20.f, 100.f, 50.5f, 16.f}, 100.f * 50.5f - (4.f - pi) * 256.f},
      {"triangle", PolygonShape{{{10.f, 10.f}, {118.f, 30.f}, {40.f, 117.f}}}, 5478.f},
      {"thick line", PolylineShape{{{20.f, 20.f}, {100.f, 100.f}}, 10.f},
       10.f * 80.f * std::sqrt(2.f) + pi * 25.f},
  };
  for (const Case& c : cases) {
    PictureCanvas canvas(128, 128);
    canvas.Fill(c.shape, Color::White());
    double area = 0.0;
    // Each pixel adds the covered part of its unit square, so a rim pixel with alpha 128 counts as
    // about half. This relies on a new canvas being fully transparent.
    for (uint32_t px : canvas.picture().pixels) area += UnpackRgba(px)[3] / 255.0;
    // One percent of the area leaves room for rounding alpha to 8 bits, about 51 px for the
    // circle, yet a wrongly classed 8 by 8 block would already exceed it.
    EXPECT_NEAR(area, c.area, 0.01 * c.area) << c.what;
  }
}

TEST(PictureCanvas, BlendsSourceOverInStraightAlpha) {
  struct Case {
    const char* what;
    Color below, above;
    std::array<int, 4> expected;
  };
  // Half over half, worked through: 0x80 is 0.502, so the alpha is 0.502 + 0.502 * 0.498 = 0.752,
  // or 192. Red weighs 0.502 / 0.752 = 0.667, giving 170, and blue has the rest, giving 85.
  // Dividing by the resulting alpha is what makes this straight alpha and not premultiplied.
  const Case cases[] = {
      {"half red over opaque blue", Hex("#0000ff"), Hex("#ff000080"), {128, 0, 127, 255}},
      // Straight alpha: the colour stays red, only the alpha drops.
      {"half red over nothing", Color::Clear(), Hex("#ff000080"), {255, 0, 0, 128}},
      {"half red over half blue", Hex("#0000ff80"), Hex("#ff000080"), {170, 0, 85, 192}},
      {"opaque green replaces", Hex("#ff00ff"), Hex("#00ff00"), {0, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureCanvas canvas(4, 4);
    canvas.Clear(c.below);
    // The rectangle covers the whole canvas, so the pixel read at (1, 1) has full coverage and
    // only the blending decides its colour.
    canvas.FillRect(0.f, 0.f, 4.f, 4.f, c.above);
    ExpectNear(Bytes(canvas.picture(), 1, 1), c.expected);
  }
}

TEST(PictureCanvas, FillsConcaveAndSelfCrossingPolygons) {
  // A "U": the notch between the arms is outside.
  const std::vector<Vec2> u = {{2, 2}, {8, 2}, {8, 14}, {12, 14}, {12, 2}, {18, 2}, {18, 18}, {2, 18}};
  struct Probe {
    int x, y;
    bool inside;
  };
  // The notch spans x from 8 to 12 and y from 2 to 14, so (10, 6) and (10, 12) are empty while
  // (10, 16) lies in the base below it. The last three probes are just outside the outline.
  const Probe probes[] = {{4, 4, true},    {15, 4, true},  {10, 16, true},  {10, 6, false},
                          {10, 12, false}, {1, 10, false}, {19, 10, false}, {10, 19, false}};
  // Reversing the points flips the sign of the winding. A fill that counts on one direction would
  // pass the first round and fail the second.
  for (bool reversed : {false, true}) {
    PictureCanvas canvas(20, 20);
    canvas.FillPolygon(reversed ? std::vector<Vec2>(u.rbegin(), u.rend()) : u, Color::White());
    for (const Probe& probe : probes) {
      EXPECT_EQ(Alpha(canvas.picture(), probe.x, probe.y), probe.inside ? 255 : 0)
          << "(" << probe.x << ", " << probe.y << ") reversed " << reversed;
    }
  }
  // A pentagram drawn as one crossing outline: nonzero winding fills its middle.
  std::vector<Vec2> pentagram;
  // Steps of 144 degrees join every second corner of a pentagon, so the edges cross. Five steps
  // make 720 degrees, two full turns, so the middle has winding number 2; an even-odd rule would
  // leave it empty.
  for (int i = 0; i < 5; ++i) pentagram.push_back(Vec2{20, 21} + Vec2{0, -18}.rotated(144.f * i));
  PictureCanvas star(40, 40);
  star.FillPolygon(pentagram, Color::White());
  EXPECT_EQ(Alpha(star.picture(), 20, 21), 255);
  EXPECT_EQ(Alpha(star.picture(), 2, 38), 0);
}

TEST(PictureCanvas, StrokesStayInsideTheEdgeAndLinesHaveRoundCaps) {
  PictureCanvas canvas(20, 20);
  // The 2 px stroke must lie wholly inside the rectangle and so fill columns 0 and 1 and leave
  // column 2 clear. Centred on the edge it would reach only 1 px in, and column 1 would be empty.
  canvas.StrokeRoundedRect(0.f, 0.f, 20.f, 20.f, 0.f, 2.f, Color::White());
  const Picture& p = canvas.picture();
  EXPECT_EQ(Alpha(p, 0, 10), 255);
  EXPECT_EQ(Alpha(p, 1, 10), 255);
  EXPECT_EQ(Alpha(p, 19, 10), 255);
  EXPECT_EQ(Alpha(p, 2, 10), 0);
  EXPECT_EQ(Alpha(p, 10, 10), 0);

  PictureCanvas line(20, 10);
  // Width 4 covers y from 3 to 7. The centre of pixel (3, 4) is 1.5 px left of the end point and
  // 0.5 px above it, about 1.58 px away and so within the cap's radius of 2.
  line.StrokeLine({5.f, 5.f}, {15.f, 5.f}, 4.f, Color::White());
  EXPECT_EQ(Alpha(line.picture(), 10, 4), 255);
  EXPECT_GT(Alpha(line.picture(), 3, 4), 0);  // the cap reaches 2 px past the end
  EXPECT_EQ(Alpha(line.picture(), 10, 8), 0);
}

TEST(PictureCanvas, StickerHasFillThenDarkOutlineThenShadowBelowOnly) {
  PictureCanvas canvas(64, 64);
  StickerStyle style;  // outline 4, shadow 4 px down
  // The circle spans y from 12 to 44 and its outline reaches from 8 to 48. The shadow, moved 4 px
  // down, ends near 52, so row 49 shows it alone while row 5 is above everything.
  canvas.Sticker(CircleShape{{32.f, 28.f}, 16.f}, Hex("#f5c518"), style);
  const Picture& p = canvas.picture();
  ExpectNear(Bytes(p, 32, 28), {0xf5, 0xc5, 0x18, 255});
  ExpectNear(Bytes(p, 32, 28 - 16 - 2), {0x1b, 0x1b, 0x2f, 255});  // 2 px outside the top edge
  EXPECT_EQ(Alpha(p, 32, 28 - 16 - 4 - 3), 0);                     // nothing above the outline
  const int belowOutline = Alpha(p, 32, 28 + 16 + 4 + 1);
  // Strictly between 0 and 255: the shadow is there but translucent, which tells it apart from the
  // opaque outline.
  EXPECT_GT(belowOutline, 0);
  EXPECT_LT(belowOutline, 255);
}

TEST(PictureCanvas, VerticalGradientRunsFromTopToBottom) {
  PictureCanvas canvas(4, 100);
  canvas.VerticalGradient(Hex("#000000"), Hex("#ffffff"));
  EXPECT_LE(Bytes(canvas.picture(), 1, 0)[0], 3);
  // The colour is taken at the row's centre: row 50 lies at 50.5 / 100, and 0.505 * 255 is about
  // 129. For the same reason the first and last rows are only close to the end colours.
  EXPECT_NEAR(Bytes(canvas.picture(), 1, 50)[0], 129, 2);
  EXPECT_GE(Bytes(canvas.picture(), 1, 99)[0], 252);
  EXPECT_EQ(Alpha(canvas.picture(), 1, 50), 255);

  // Release moves the pixels out and leaves the canvas with width 0, so later drawing has to cope
  // with having no pixels at all.
  const Picture taken = canvas.Release();
  EXPECT_EQ(taken.pixels.size(), 400u);
  EXPECT_EQ(canvas.picture().width, 0);
  canvas.FillCircle(2.f, 2.f, 5.f, Color::White());  // an emptied canvas draws nothing, safely
  EXPECT_TRUE(canvas.picture().pixels.empty());
}

TEST(Silhouette, TakesTheColourAndKeepsTheAlphaMask) {
  PictureCanvas canvas(24, 24);
  canvas.FillCircle(12.f, 12.f, 8.f, Hex("#f5c518"));
  // Clear of the circle, this square adds a flat patch of alpha 128, so the mask holds opaque,
  // empty, rim and half-transparent pixels.
  canvas.FillRect(0.f, 0.f, 4.f, 4.f, Hex("#4cc9f080"));
  const Picture& source = canvas.picture();
  const Picture dark = Silhouette(source, Hex("#1b1b2f"));
  const Picture faint = Silhouette(source, Hex("#1b1b2f80"));
  ASSERT_EQ(dark.pixels.size(), source.pixels.size());
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const int a = Alpha(source, x, y);
      EXPECT_EQ(Alpha(dark, x, y), a);
      // The alphas multiply: where the source has 255 the faint copy has 128, and where it has 128
      // the copy has 64.
      EXPECT_NEAR(Alpha(faint, x, y), a * 128 / 255, 1);
      // Colour is compared only where something shows; under alpha 0 it has no visible meaning.
      if (a > 0) ExpectNear(Bytes(dark, x, y), {0x1b, 0x1b, 0x2f, a}, 0);
    }
  }
}

TEST(PictureLibrary, DrawsDocumentPicturesWhereTheySay) {
  PictureLibrary library;
  std::string error;
  ASSERT_TRUE(library.AddDocument("doc", R"({"pictures": {"t/box": {"size": [10, 8], "background": "#0000ff",
      "shapes": [{"shape": "rect", "rect": [2, 1, 4, 3], "fill": "#ff0000"}]}}})",
                                  error))
      << error;
  const Picture* box = library.Get("t/box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 10);
  EXPECT_EQ(box->height, 8);
  // The three probes lie inside the red rectangle, to its right and below it, where the background
  // must still show.
  ExpectNear(Bytes(*box, 3, 2), {255, 0, 0, 255}, 0);
  ExpectNear(Bytes(*box, 7, 2), {0, 0, 255, 255}, 0);
  ExpectNear(Bytes(*box, 3, 5), {0, 0, 255, 255}, 0);
  EXPECT_EQ(library.Get("t/box"), box);  // built once, then kept
  EXPECT_EQ(library.Get("t/missing"), nullptr);
  EXPECT_FALSE(library.Has("t/missing"));
}

TEST(PictureLibrary, ErrorsNameTheDocumentPictureAndField) {
  struct Case {
    // The mentions are matched as plain substrings, quotes included, so "\"fill\"" is found only
    // when the message quotes the field.
    const char* shapes;  // the "shapes" array of picture "p/bad", or a whole picture when it starts with '{'
    std::vector<const char*> mentions;
  };
  // Each entry is meant to fail, and shapes and points are counted from 0: the stray 7 is "shape
  // 1" and the point with the "x" is "point 2". The circle with "colour" has no "fill" either, yet
  // the message has to mention the unknown key, which is more help to someone who misspelt it.
  const Case cases[] = {
      {R"([{"shape": "hexagon", "fill": "#ffffff"}])", {"shape 0", "\"shape\"", "hexagon"}},
      {R"([{"fill": "#ffffff"}])", {"shape 0", "\"shape\"", "missing"}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": 2, "colour": "#fff"}])",
       {"\"colour\"", "unknown"}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": "big", "fill": "#ffffff"}])", {"\"radius\""}},
      {R"([{"shape": "circle", "radius": 2, "fill": "#ffffff"}])", {"\"center\"", "missing"}},
      {R"([{"shape": "circle", "center": [1], "radius": 2, "fill": "#ffffff"}])", {"\"center\""}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": 0, "fill": "#ffffff"}])", {"\"radius\""}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": 2, "fill": "#zzzzzz"}])", {"\"fill\""}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": 2}])", {"\"fill\"", "missing"}},
      {R"([{"shape": "rect", "rect": [0, 0, 4], "fill": "#ffffff"}])", {"\"rect\""}},
      {R"([{"shape": "polygon", "points": [[0, 0], [4, 0]], "fill": "#ffffff"}])", {"\"points\""}},
      {R"([{"shape": "polygon", "points": [[0, 0], [4, 0], [4, "x"]], "fill": "#ffffff"}])",
       {"\"points\"", "point 2"}},
      {R"([{"shape": "line", "points": [[0, 0], [4, 0]], "fill": "#ffffff"}])", {"\"width\"", "missing"}},
      {R"([{"shape": "ellipse", "center": [2, 2], "radii": [2, 2], "stroke": "#ffffff"}])",
       {"\"strokeWidth\""}},
      {R"([{"shape": "ellipse", "center": [2, 2], "radii": [2, 2], "fill": "#ffffff", "shadow": "yes"}])",
       {"\"shadow\""}},
      {R"([{"shape": "ellipse", "center": [2, 2], "radii": [2, 2], "fill": "#ffffff", "outline": -3}])",
       {"\"outline\""}},
      {R"([{"shape": "gradient", "top": "#000000", "bottom": "#ffffff", "fill": "#ffffff"}])",
       {"(gradient)", "\"fill\"", "unknown"}},
      {R"([{"shape": "circle", "center": [1, 1], "radius": 2, "fill": "#ffffff"}, 7])", {"shape 1"}},
      {R"({"size": [4096, 16], "shapes": []})", {"\"size\""}},
      {R"({"size": [16.5, 16], "shapes": []})", {"\"size\""}},
      {R"({"size": [16, 16]})", {"\"shapes\"", "missing"}},
      {R"({"size": [16, 16], "shapes": [], "tint": "#ffffff"})", {"\"tint\"", "unknown"}},
  };
  for (const Case& c : cases) {
    const std::string picture =
        c.shapes[0] == '{' ? c.shapes : R"({"size": [16, 16], "shapes": )" + std::string(c.shapes) + "}";
    // A valid picture stands beside the bad one, so the Has check at the end can tell whether part
    // of the document was added.
    const std::string json =
        R"({"pictures": {"p/good": {"size": [4, 4], "shapes": []}, "p/bad": )" + picture + "}}";
    SCOPED_TRACE(json);
    PictureLibrary library;
    std::string error;
    EXPECT_FALSE(library.AddDocument("art/broken.json", json, error));
    EXPECT_NE(error.find("art/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"p/bad\""), std::string::npos) << error;
    for (const char* mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    EXPECT_FALSE(library.Has("p/good")) << "a broken document adds nothing";
  }
}

TEST(PictureLibrary, RejectsBrokenJsonAndNamesDefinedTwice) {
  PictureLibrary library;
  std::string error;
  EXPECT_FALSE(library.AddDocument("art/cut.json", R"({"pictures": {)", error));
  EXPECT_NE(error.find("art/cut.json"), std::string::npos) << error;
  // A misspelt top-level key must be reported, since a document that quietly adds no pictures
  // would be hard to notice.
  EXPECT_FALSE(library.AddDocument("art/top.json", R"({"picture": {}})", error));
  EXPECT_NE(error.find("\"picture\""), std::string::npos) << error;

  const char* doc = R"({"pictures": {"p/one": {"size": [4, 4], "shapes": []}}})";
  ASSERT_TRUE(library.AddDocument("art/a.json", doc, error)) << error;
  // The same text under another file name: the clash is found across documents, and the error
  // names the second file along with the picture.
  EXPECT_FALSE(library.AddDocument("art/b.json", doc, error));
  EXPECT_NE(error.find("art/b.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"p/one\""), std::string::npos) << error;
}

// The game's art documents: file name and JSON.
struct Document {
  std::string name, json;
};
// Reads the .json files directly in the art folder, not in its subfolders. The order is whatever
// the file system gives, so callers must not depend on it. A missing folder throws.
std::vector<Document> ShippedDocuments() {
  std::vector<Document> documents;
  const std::filesystem::path art = std::filesystem::path(MEME_SOURCE_ASSETS) / "art";
  for (const auto& entry : std::filesystem::directory_iterator(art)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    documents.push_back({entry.path().filename().string(), text.str()});
  }
  return documents;
}

TEST(PictureLibrary, EveryShippedPictureBuildsAndShowsSomething) {
  PictureLibrary library;
  const std::vector<Document> documents = ShippedDocuments();
  for (const Document& doc : documents) {
    std::string error;
    EXPECT_TRUE(library.AddDocument(doc.name, doc.json, error)) << error;
  }
  // Guards against a wrong folder: with no documents, the loop above would pass without testing
  // anything.
  EXPECT_GE(documents.size(), 2u);
  for (const char* name :
       {"test/star", "test/hero", "test/crate", "ui/panel", "ui/button", "ui/button_disabled", "ui/coin",
        "ui/crystal", "ui/heart", "ui/pause", "ui/circle", "ui/white"}) {
    EXPECT_TRUE(library.Has(name)) << name;
  }
  for (const std::string& name : library.Names()) {
    const Picture* picture = library.Get(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_GT(picture->width * picture->height, 0) << name;
    int shown = 0;
    for (uint32_t px : picture->pixels) shown += UnpackRgba(px)[3] > 0;
    // More than a tenth of the pixels must be at least faintly visible. A 16 by 16 picture has
    // 256, and 256 / 10 is 25 in integers, so it needs 26.
    EXPECT_GT(shown, static_cast<int>(picture->pixels.size()) / 10) << name;
  }
}

TEST(PictureLibrary, CompiledDocumentsDrawTheSamePicturesAsTheirJson) {
  // Two libraries, because one would refuse the second copy of each name.
  PictureLibrary parsed, compiled;
  for (const Document& doc : ShippedDocuments()) {
    std::string error;
    ASSERT_TRUE(parsed.AddDocument(doc.name, doc.json, error)) << error;
    const std::optional<std::string> bytes = PictureLibrary::Compile(doc.name, doc.json, error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(compiled.AddCompiled(doc.name, *bytes, error)) << error;
  }
  ASSERT_EQ(compiled.Names(), parsed.Names());
  for (const std::string& name : parsed.Names()) {
    const Picture* want = parsed.Get(name);
    const Picture* got = compiled.Get(name);
    ASSERT_NE(got, nullptr) << name;
    EXPECT_EQ(got->width, want->width) << name;
    EXPECT_EQ(got->height, want->height) << name;
    // Exact equality with no tolerance: a coordinate rounded on its way through the compiled form
    // would show as soon as it changed one rim pixel. EXPECT_TRUE keeps the pixel vectors out of
    // the failure message.
    EXPECT_TRUE(got->pixels == want->pixels) << name;
  }
}

TEST(PictureLibrary, CompiledDocumentsAreRefusedWholeWhereTheJsonWouldBe) {
  const char* doc = R"({"pictures": {"p/one": {"size": [4, 4], "shapes": [
      {"shape": "circle", "center": [2, 2], "radius": 1, "fill": "#ffffff", "outline": 1}]}}})";
  std::string error;
  const std::string bytes = PictureLibrary::Compile("art/a.json", doc, error).value();
  EXPECT_FALSE(PictureLibrary::Compile("art/cut.json", R"({"pictures": {)", error));
  EXPECT_NE(error.find("art/cut.json"), std::string::npos) << error;

  PictureLibrary library;
  ASSERT_TRUE(library.AddCompiled("art/a.json", bytes, error)) << error;
  EXPECT_FALSE(library.AddCompiled("art/b.json", bytes, error));
  EXPECT_NE(error.find("art/b.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"p/one\""), std::string::npos) << error;
  // Cuts after the first byte, in the middle and just before the end. Each goes into a fresh
  // library, so a refusal comes from the damage and not from "p/one" being defined already.
  for (size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
    PictureLibrary fresh;
    EXPECT_FALSE(fresh.AddCompiled("art/a.json", bytes.substr(0, cut), error)) << cut;
    EXPECT_NE(error.find("art/a.json"), std::string::npos) << error;
    EXPECT_FALSE(fresh.Has("p/one")) << "a damaged document adds nothing";
  }
}

TEST(BakedAssets, ServeAnAssetOnlyForTheTextItWasCompiledFrom) {
  const std::string good = R"({"pictures": {"p/one": {"size": [4, 4], "shapes": []}}})";
  std::string error;
  const std::string compiled = PictureLibrary::Compile("good.json", good, error).value();
  // Each entry is a name, its source text and its compiled bytes. The "x" is no compiled picture,
  // which shows that the container returns the bytes without judging them.
  const std::string file = BakedAssets::Write({{"art/good.json", good, compiled}, {"other.json", "{}", "x"}});

  const BakedAssets baked = BakedAssets::Read(file);
  const std::optional<std::string> found = baked.Find("art/good.json", good);
  ASSERT_TRUE(found);
  PictureLibrary library;
  EXPECT_TRUE(library.AddCompiled("good.json", *found, error)) << error;
  EXPECT_TRUE(library.Has("p/one"));
  EXPECT_EQ(baked.Find("other.json", "{}"), "x");
  // Name and text must both match. One added space is enough to miss, so stale compiled bytes are
  // not served for an edited document.
  EXPECT_FALSE(baked.Find("art/good.json", good + " ")) << "edited since the build: its text is read";
  EXPECT_FALSE(baked.Find("art/other.json", good));
  // A byte missing at the end, one too many and one missing at the front: Read must still return
  // an object, just one that finds nothing.
  for (const std::string& damaged : {file.substr(0, file.size() - 1), file + "x", file.substr(1)})
    EXPECT_FALSE(BakedAssets::Read(damaged).Find("art/good.json", good)) << "a damaged file";
  EXPECT_FALSE(
      BakedAssets::Open(std::filesystem::path(MEME_TEST_FIXTURES) / "none.bake").Find("other.json", "{}"))
      << "no file";
  EXPECT_FALSE(BakedAssets::Read(good).Find("art/good.json", good)) << "not a compiled file";
}

TEST(PictureLibrary, AsksGeneratorsByLongestPrefixAndKeepsWhatTheyMake) {
  PictureLibrary library;
  std::string error;
  ASSERT_TRUE(
      library.AddDocument("doc", R"({"pictures": {"hero/json": {"size": [2, 2], "shapes": []}}})", error));
  std::vector<std::string> asked;
  auto solid = [](int size) {
    return Picture{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, 0xffffffffu)};
  };
  // Notes each request, so the test can later check who was asked and how often. "hero/broken"
  // claims 4 by 4 pixels but brings none, and Get must return null for it as it does for nullopt.
  library.AddGenerator("hero/", [&](std::string_view name) -> std::optional<Picture> {
    asked.emplace_back(name);
    if (name == "hero/none") return std::nullopt;
    if (name == "hero/broken") return Picture{4, 4, {}};
    return solid(8);
  });
  library.AddGenerator("hero/boss/", [&](std::string_view name) -> std::optional<Picture> {
    asked.emplace_back(name);
    return solid(16);
  });

  // Has answers from the prefix alone. "heroes/1" fails because the slash belongs to the prefix.
  EXPECT_TRUE(library.Has("hero/42"));
  EXPECT_FALSE(library.Has("heroes/1"));
  EXPECT_TRUE(asked.empty()) << "Has must not build";

  const Picture* hero = library.Get("hero/42");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->width, 8);
  EXPECT_EQ(library.Get("hero/42"), hero);
  ASSERT_NE(library.Get("hero/boss/1"), nullptr);
  EXPECT_EQ(library.Get("hero/boss/1")->width, 16);
  EXPECT_EQ(library.Get("hero/json")->width, 2);  // a document's picture wins over the generator
  EXPECT_EQ(library.Get("hero/none"), nullptr);
  EXPECT_EQ(library.Get("hero/broken"), nullptr);
  EXPECT_EQ(library.Get("villain/1"), nullptr);
  // "hero/42" and "hero/boss/1" were each fetched twice but built once, the latter only by the
  // generator with the longer prefix. "hero/json" is absent because the document answered first.
  EXPECT_EQ(asked, (std::vector<std::string>{"hero/42", "hero/boss/1", "hero/none", "hero/broken"}));
  // Only the document's picture is listed; names made by generators do not appear, even after they
  // were built.
  EXPECT_EQ(library.Names(), std::vector<std::string>{"hero/json"});
}

TEST(PictureLibrary, SizedGeneratorsDrawAtTheSizeAskedAndTellTheirOwnWithoutDrawing) {
  PictureLibrary library;
  std::vector<PictureSize> asked;
  // The last argument is the generator's own size, which Size reports and Make falls back on.
  library.AddSizedGenerator(
      "hero/",
      [&](std::string_view, PictureSize size) -> std::optional<Picture> {
        asked.push_back(size);
        return Picture{size.width, size.height,
                       std::vector<uint32_t>(static_cast<size_t>(size.width) * size.height, 0xffffffffu)};
      },
      {256, 256});
  library.AddGenerator("plain/", [](std::string_view) -> std::optional<Picture> {
    return Picture{4, 2, std::vector<uint32_t>(8, 0u)};
  });

  EXPECT_EQ(library.Size("hero/1"), (PictureSize{256, 256}));
  EXPECT_TRUE(asked.empty()) << "the size is known without drawing";
  EXPECT_TRUE(library.Scalable("hero/1"));
  EXPECT_FALSE(library.Scalable("plain/1"));
  EXPECT_FALSE(library.Scalable("nobody/1"));

  struct Case {
    PictureSize wanted, made;
  };
  // A usable size is passed on as it is. If either side is zero or negative, the own size replaces
  // both, so {-5, 40} gives 256 by 256. A side that is too long is cut to the maximum by itself,
  // and the 3 stays 3.
  for (const Case& c : {Case{{120, 120}, {120, 120}}, Case{{0, 0}, {256, 256}}, Case{{-5, 40}, {256, 256}},
                        Case{{99999, 3}, {PictureLibrary::kMaxPictureSide, 3}}}) {
    const std::optional<Picture> made = library.Make("hero/1", c.wanted);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ((PictureSize{made->width, made->height}), c.made);
  }
  const std::optional<Picture> plain = library.Make("plain/1", {64, 64});
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ((PictureSize{plain->width, plain->height}), (PictureSize{4, 2}))
      << "a fixed picture keeps its size";
  // AddGenerator was given no size, so this one can only come from a picture the generator has
  // made.
  EXPECT_EQ(library.Size("plain/1"), (PictureSize{4, 2}));
}

}  // namespace
}  // namespace meme
