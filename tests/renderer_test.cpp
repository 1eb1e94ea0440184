// Drawing: the 1280×720 design letterboxed into any output size, and a scene with text and
// pictures drawn without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>

#include "core/sdl_results.h"
#include "render/draw_queue.h"
#include "render/renderer.h"
#include "render/texture_cache.h"
#include "ui/rich_text.h"
#include "software_canvas.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

struct Output {
  int w, h;
  Vec2 windowPoint;
  Vec2 designPoint;
};

void PrintTo(const Output& o, std::ostream* os) { *os << o.w << "x" << o.h; }

class Letterbox : public ::testing::TestWithParam<Output> {};

TEST_P(Letterbox, MapsTheWindowOntoTheDesignWithBarsOutside) {
  const Output o = GetParam();
  TestWorld w;
  w.NewScene();
  DrawnCanvas drawn(w, o.w, o.h);
  auto& [output, renderer] = drawn;
  renderer.Draw(w.scene());
  const Vec2 d = renderer.WindowToDesign(o.windowPoint);
  EXPECT_NEAR(d.x, o.designPoint.x, 0.01f);
  EXPECT_NEAR(d.y, o.designPoint.y, 0.01f);
  EXPECT_NE(output.At(o.w / 2, o.h / 2), 0u) << "the design area is filled";
  if (o.w * 720 != o.h * 1280) {
    EXPECT_EQ(output.At(0, 0), 0u) << "the bars are black";
  }
  // A window's first frame, drawn before the game is built, is what every frame is drawn on.
  SoftwareCanvas blank(o.w, o.h);
  Log log{false};
  Renderer::DrawBlankFrame(blank.renderer, log);
  EXPECT_EQ(blank.Pixels(), output.Pixels()) << "the blank frame has the same bars and colour";
  EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "every SDL call worked";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Letterbox,
    ::testing::Values(Output{1280, 720, {640.f, 360.f}, {640.f, 360.f}},
                      Output{1920, 1080, {960.f, 540.f}, {640.f, 360.f}},
                      Output{1000, 1000, {0.f, 218.75f}, {0.f, 0.f}},     // bars above and below
                      Output{2000, 720, {360.f, 720.f}, {0.f, 720.f}}),  // bars at the sides
    ReadableCaseName());

TEST(Drawing, ASceneWithTextAndPicturesRendersWithoutAWindow) {
  TestWorld w;
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("widgets", &error)) << error;
  w.Frames(1);
  DrawnCanvas drawn(w, 640, 360);
  auto& [output, renderer] = drawn;
  w.scene().FindPath("/Canvas/Name")->GetComponent<InputField>()->SetText("Ёжик <b>");
  renderer.Draw(w.scene());
  renderer.Draw(w.scene());  // the second time from the caches
  EXPECT_EQ(w.log.Lines(), std::vector<std::string>{}) << "no missing picture, font or texture";
}

// A label alone on a canvas, 60 design pixels high, at (100, 100).
class LabelOnCanvas {
 public:
  explicit LabelOnCanvas(TestWorld& w) {
    Scene& s = w.NewScene();
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = s.CreateObject("Label", &canvas);
    box = &o.AddComponent<RectTransform>();
    box->anchorMin = box->anchorMax = box->pivot = {0.f, 0.f};
    box->anchoredPosition = {100.f, 100.f};
    label = &o.AddComponent<Text>();
    label->fontSize = 40.f;
    label->alignment = 3;  // middle left
    label->wrap = false;
    w.AwakenAll();
    w.Frames(1);
  }
  // How many pixels outside the label's box differ from the canvas drawn without the label's text.
  int DrawnOutside(Scene& s, DrawnCanvas& drawn) {
    const std::string text = label->text;
    label->text.clear();
    drawn.renderer.Draw(s);
    const std::vector<uint32_t> bare = drawn.output.Pixels();
    label->text = text;
    drawn.renderer.Draw(s);
    const std::vector<uint32_t> shown = drawn.output.Pixels();
    const Rect r = box->rect();
    int outside = 0;
    for (int y = 0, i = 0; y < drawn.output.surface->h; ++y)
      for (int x = 0; x < drawn.output.surface->w; ++x, ++i)
        outside += shown[i] != bare[i] && !r.Contains(drawn.renderer.WindowToDesign({x + 0.5f, y + 0.5f}));
    return outside;
  }

  RectTransform* box;
  Text* label;
};

struct Fitting {
  const char* what;
  std::string text;
  bool richText;
  float minFontSize;
  float width;
  enum { Whole, Shrunk, Cut, Overflows } shown;
};

// A label with a floor size shrinks a text too wide for its box down to the floor, then cuts it
// before a "…"; a text that fits, or a label without a floor, is drawn as ever.
TEST(Drawing, ALabelWithAFloorSizeFitsItsTextToItsBox) {
  TestWorld w;
  LabelOnCanvas page(w);
  const std::string ten = "ЖЖЖЖЖЖЖЖЖЖ";  // 430 pixels wide at 40
  for (const Fitting& c : {
           Fitting{"a text that fits keeps its size", "Имя", false, 20.f, 400.f, Fitting::Whole},
           Fitting{"too wide, shrunk", ten, false, 20.f, 300.f, Fitting::Shrunk},
           Fitting{"too wide even at the floor, cut", ten, false, 20.f, 150.f, Fitting::Cut},
           Fitting{"no spaces before the cut", "Ж Ж Ж Ж Ж Ж Ж Ж Ж Ж", false, 20.f, 110.f, Fitting::Cut},
           Fitting{"markup cut as what it shows", "<color=#ff0000>" + ten + "</color>", true, 20.f, 150.f,
                   Fitting::Cut},
           Fitting{"a floor above the size cuts at the size", ten, false, 60.f, 300.f, Fitting::Cut},
           Fitting{"no floor, as ever", ten, false, 0.f, 150.f, Fitting::Overflows},
       }) {
    page.label->text = c.text;
    page.label->richText = c.richText;
    page.label->minFontSize = c.minFontSize;
    page.box->sizeDelta = {c.width, 60.f};
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{844, 390}}) {
      DrawnCanvas drawn(w, width, height);
      const int outside = page.DrawnOutside(w.scene(), drawn);
      EXPECT_EQ(outside > 0, c.shown == Fitting::Overflows) << c.what << " at " << width << ": " << outside;
      const Renderer::ShownText shown = drawn.renderer.Shown(*page.label, {c.width, 60.f});
      const std::string whole = StripRichText(c.text);
      if (c.shown == Fitting::Cut) {
        EXPECT_TRUE(shown.text.starts_with("Ж") && shown.text.ends_with("…")) << c.what << ": " << shown.text;
        EXPECT_LT(Utf8Length(shown.text), Utf8Length(whole)) << c.what;
        EXPECT_EQ(shown.text.find(" …"), std::string::npos) << c.what << ": " << shown.text;
        EXPECT_NEAR(shown.fontSize, std::min(c.minFontSize, 40.f), 1.f) << c.what;
      } else {
        EXPECT_EQ(shown.text, whole) << c.what;
      }
      if (c.shown == Fitting::Shrunk) {
        EXPECT_LT(shown.fontSize, 40.f) << c.what;
        EXPECT_GT(shown.fontSize, c.minFontSize) << c.what << ": the largest size that fits";
      } else if (c.shown != Fitting::Cut) {
        EXPECT_EQ(shown.fontSize, 40.f) << c.what;
      }
    }
  }
}

// In the layout for fingers no letter is drawn under kTouchLeastTextSize: not the label's own size,
// not its markup's, not a floor it shrinks to; a text that is bigger keeps its size.
TEST(Drawing, OnTouchNoLetterIsDrawnUnderTheLeastSize) {
  TestWorld w;
  LabelOnCanvas page(w);
  page.box->sizeDelta = {1000.f, 200.f};
  struct Case {
    const char* what;
    std::string text;
    float fontSize, minFontSize, width;
    float desktop;  // the smallest size on the desktop
  };
  const Case cases[] = {
      {"a small label", "Коты", 16.f, 0.f, 1000.f, 16.f},
      {"small print in a big label", "Стёпа <size=10>шутка</size>", 30.f, 0.f, 1000.f, 10.f},
      {"shrunk to its floor", "ЖЖЖЖЖЖЖЖЖЖ", 40.f, 12.f, 120.f, 12.f},
      {"a title", "Пауза", 44.f, 0.f, 1000.f, 44.f},
  };
  for (const Case& c : cases) {
    page.label->text = c.text;
    page.label->fontSize = c.fontSize;
    page.label->minFontSize = c.minFontSize;
    for (const bool touch : {false, true}) {
      w.engine().SetTouchLayout(touch);
      DrawnCanvas drawn(w, 1280, 720);
      drawn.renderer.Draw(w.scene());
      const float least = drawn.renderer.Shown(*page.label, {c.width, 200.f}).leastSize;
      EXPECT_NEAR(least, touch ? std::max(c.desktop, kTouchLeastTextSize) : c.desktop, 0.5f)
          << c.what << (touch ? " on touch" : "");
    }
  }
}

// The same text in another box is laid out again, not taken from the first box's picture.
TEST(Drawing, AFittedLabelIsLaidOutAgainForANewBox) {
  TestWorld w;
  LabelOnCanvas page(w);
  page.label->text = "ЖЖЖЖЖЖЖЖЖЖ";
  page.label->minFontSize = 20.f;
  DrawnCanvas drawn(w, 1280, 720);
  const auto rightmostLit = [&] {
    drawn.renderer.Draw(w.scene());
    int right = 0;
    for (int y = 100; y < 160; ++y)
      for (int x = 100; x < 1280; ++x)
        if (drawn.output.At(x, y) != drawn.output.At(99, y)) right = std::max(right, x);
    return right;
  };
  for (const float width : {150.f, 420.f, 150.f}) {
    page.box->sizeDelta = {width, 60.f};
    const int right = rightmostLit();
    EXPECT_LT(right, 100 + static_cast<int>(width)) << width;
    EXPECT_GT(right, 100 + static_cast<int>(width) - 60) << width << ": the box is filled";
  }
}

// How far apart two colours (0xRRGGBB) are in their most different channel.
int ChannelsApart(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(
        most, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
  return most;
}

// With a graphics card, pictures and labels come from atlas pages and the draws go in batches;
// drawn that way by the software renderer, the hero collection (cards of nine-slice frames,
// portraits drawn to size, labels, filter chips, a scroll view's clip) looks exactly as drawn
// from separate textures one by one.
TEST(Drawing, TheAtlasAndTheBatchesChangeNoPixelOfTheCollection) {
  TestWorld w{true};  // the game's scenes
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  w.scene().FindPath("/Canvas/Welcome")->SetActive(false);
  w.scene().FindPath("/Canvas/CollectionPanel")->SetActive(true);
  w.Frames(2);
  std::vector<uint32_t> shown[2];
  int changes[2] = {0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    DrawnCanvas drawn(w, 1280, 720,
                      pass == 0 ? Renderer::Batching::WithGraphicsCard : Renderer::Batching::Always);
    auto& [output, renderer] = drawn;
    for (int frame = 0; frame < 4; ++frame) renderer.Draw(w.scene());  // every picture made
    changes[pass] = renderer.lastFrameChanges();
    shown[pass] = output.Pixels();
  }
  // The software renderer blends a texture's translucent rim by a slightly different rounding when
  // it blits from a page than from a texture of its own: a level or two either way, nothing more.
  int most = 0;
  for (size_t i = 0; i < shown[0].size(); ++i) most = std::max(most, ChannelsApart(shown[0][i], shown[1][i]));
  EXPECT_LE(most, 2);
  EXPECT_LT(changes[1] * 3, changes[0]) << "batched, far fewer changes of texture";
}

struct Framed {
  int w, h;    // the output
  Rect panel;  // in design pixels
  Renderer::Batching batching;
};

// A framed (nine-slice) panel covers its box wholly at any scale, out to the box's last pixels: no
// pixel inside it, the rounded corners aside, shows the red behind it or a hole (a transparent pixel
// copied as black).
TEST(Drawing, AFramedPanelCoversItsBoxWithoutSeamsAtAnyScale) {
  using enum Renderer::Batching;
  for (const Framed& c : {Framed{844, 390, {130.f, 100.f, 1080.f, 520.f}, WithGraphicsCard},
                          Framed{844, 390, {151.3f, 220.7f, 298.6f, 187.9f}, WithGraphicsCard},
                          Framed{844, 390, {151.3f, 220.7f, 298.6f, 187.9f}, Always},
                          Framed{1000, 563, {33.f, 47.f, 401.f, 99.f}, WithGraphicsCard},
                          Framed{1920, 1080, {140.5f, 100.5f, 997.f, 521.f}, WithGraphicsCard},
                          Framed{1280, 720, {140.f, 100.f, 997.f, 521.f}, WithGraphicsCard}}) {
    TestWorld w;
    Scene& s = w.NewScene();
    s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = s.CreateObject("Panel", &canvas);
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
    rt.anchoredPosition = {c.panel.x, c.panel.y};
    rt.sizeDelta = {c.panel.w, c.panel.h};
    Image& image = panel.AddComponent<Image>();
    image.sprite.name = "ui/panel";
    image.slice = 20;
    w.AwakenAll();
    w.Frames(1);
    DrawnCanvas drawn(w, c.w, c.h, c.batching);
    auto& [output, renderer] = drawn;
    for (int frame = 0; frame < 3; ++frame) renderer.Draw(s);
    const float scale = std::min(c.w / 1280.f, c.h / 720.f);
    const Vec2 origin{(c.w - 1280.f * scale) / 2.f, (c.h - 720.f * scale) / 2.f};
    // The whole output pixels the box covers, as the renderer rounds it.
    const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = at(origin.x + c.panel.x * scale), x1 = at(origin.x + (c.panel.x + c.panel.w) * scale);
    const int y0 = at(origin.y + c.panel.y * scale), y1 = at(origin.y + (c.panel.y + c.panel.h) * scale);
    const int corner = static_cast<int>(std::ceil(20.f * scale)) + 1;
    int seams = 0;
    std::string first;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if (std::min(x - x0, x1 - 1 - x) < corner && std::min(y - y0, y1 - 1 - y) < corner) continue;
        const uint32_t px = output.At(x, y);
        const int r = static_cast<int>(px >> 16), b = static_cast<int>(px & 0xFF);
        if (r < 0x50 && b >= 0x40) continue;  // the fill #1f2a48, the border #3a4a70 or between
        if (seams++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    EXPECT_EQ(seams, 0) << c.w << "x" << c.h << " panel at " << c.panel.x << ", " << c.panel.y << " "
                        << c.panel.w << "x" << c.panel.h << ": first at " << first;
  }
}

// A row of `count` tiles of `picture`, `tile` units wide and one high, side by side from the one
// centred at x = `first`.
void AddTileRow(Scene& s, const std::string& picture, int count, float first, float tile) {
  for (int i = 0; i < count; ++i) {
    GameObject& o = s.CreateObject("Tile" + std::to_string(i));
    o.SetPosition({first + tile * static_cast<float>(i), 0.f});
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
    r.sprite.name = picture;
    r.size = {tile, 1.f};
  }
}

// Tiles laid side by side in the world (a ground, a floor) meet without a column of the background
// between them, wherever a fraction of a pixel puts their edges.
TEST(Drawing, WorldTilesSideBySideLeaveNoGapAtAnyScale) {
  for (const auto& [width, height] : {std::pair{844, 390}, std::pair{1000, 563}, std::pair{1280, 720}}) {
    TestWorld w;
    Scene& s = w.NewScene();
    s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
    constexpr float kTile = 1.37f;
    AddTileRow(s, "ui/white", 10, -6.f + 0.213f, kTile);
    w.AwakenAll();
    w.Frames(1);
    DrawnCanvas drawn(w, width, height);
    auto& [output, renderer] = drawn;
    renderer.Draw(s);
    const float scale = std::min(width / 1280.f, height / 720.f), ppu = 72.f * scale;
    const float left = width / 2.f + (-6.f + 0.213f - kTile / 2.f) * ppu, right = left + 10.f * kTile * ppu;
    int gaps = 0;
    for (int x = static_cast<int>(left) + 2; x < static_cast<int>(right) - 2; ++x)
      gaps += output.At(x, height / 2) != 0xFFFFFFu;
    EXPECT_EQ(gaps, 0) << width << "x" << height;
  }
}

TEST(Drawing, AChildIsDrawnWhereItsParentsAnimationMovesIt) {
  TestWorld w;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{0.f, 0.f, 0.f, 1.f};
  GameObject& hero = s.CreateObject("Hero");
  GameObject& gun = s.CreateObject("Gun", &hero);
  SpriteRenderer& sprite = gun.AddComponent<SpriteRenderer>();
  sprite.sprite.name = "ui/white";
  sprite.size = {1.f, 1.f};
  // A leg that blinks with its hero's picture, and a hat that does not.
  SpriteRenderer& heroSprite = hero.AddComponent<SpriteRenderer>();
  heroSprite.color = Color{1.f, 1.f, 1.f, 0.f};
  for (auto [name, x, fades] : {std::tuple{"Leg", -2.f, true}, std::tuple{"Hat", -4.f, false}}) {
    GameObject& part = s.CreateObject(name, &hero);
    part.SetLocalPosition({x, 0.f});
    SpriteRenderer& r = part.AddComponent<SpriteRenderer>();
    r.sprite.name = "ui/white";
    r.size = {1.f, 1.f};
    r.fadeWithParent = fades;
  }
  w.AwakenAll();
  w.Frames(1);
  hero.visual.offset = {2.f, 0.f};  // what an animator of the hero would set
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  EXPECT_EQ(output.At(640 + 2 * 72, 360), 0xFFFFFFu) << "moved with the hero";
  EXPECT_EQ(output.At(640, 360), 0u) << "the leg, moved to x = 0, is as clear as the hero's picture";
  EXPECT_EQ(output.At(640 - 2 * 72, 360), 0xFFFFFFu) << "the hat keeps its own colour";
}

TEST(Drawing, WhatLiesOutsideTheViewIsNotDrawnAndALeftSceneLetsItsTexturesGo) {
  TestWorld w;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>();
  GameObject& box = s.CreateObject("Box");
  SpriteRenderer& sprite = box.AddComponent<SpriteRenderer>();
  sprite.sprite.name = "ui/white";
  sprite.size = {1.f, 1.f};
  w.AwakenAll();
  w.Frames(1);
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  struct Case {
    Vec2 at;
    float turn;
    int copies;
  };
  // The view reaches 5 units up and 8.9 to the side; a turned box reaches out to its corners.
  for (const Case& c : {Case{{0.f, 0.f}, 0.f, 1}, Case{{9.3f, 0.f}, 0.f, 1}, Case{{9.45f, 0.f}, 0.f, 0},
                        Case{{0.f, -5.6f}, 0.f, 0}, Case{{9.45f, 0.f}, 45.f, 1}}) {
    box.SetPosition(c.at);
    box.SetRotation(c.turn);
    renderer.Draw(s);
    EXPECT_EQ(renderer.lastFrameCopies(), c.copies) << c.at.x << ", " << c.at.y << " turned " << c.turn;
  }
  EXPECT_EQ(renderer.textureCount(), 1u);
  renderer.Draw(w.NewScene());
  EXPECT_EQ(renderer.textureCount(), 0u) << "the first scene's textures went with it";
}

// Without a graphics card, what SDL would turn, mirror, tint or stretch pixel by pixel every frame is
// drawn from a copy made on the picture's second frame: the screen looks as drawn the direct way
// (which drawing as a graphics card would, Batching::Always, still takes), to a level or two, for
// pictures at their own size turned by whole degrees. A picture at no alpha leaves nothing. Where
// solid pictures cover the design area it is not cleared first, and the bars beside it are still
// painted black.
TEST(Drawing, TurnedTintedAndStretchedCopiesLookAsDrawnDirectly) {
  TestWorld w;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>();
  const auto add = [&](const char* picture, Vec2 at, Vec2 size, int order = 0) -> SpriteRenderer& {
    GameObject& o = s.CreateObject(picture);
    o.SetPosition(at);
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
    r.sprite.name = picture;
    r.size = size;
    r.sortingOrder = order;
    return r;
  };
  const Vec2 brute{1.45f, 1.45f};                   // the picture's own 104 pixels
  add("flyer/sky", {0.f, 0.f}, {18.f, 10.2f}, -1);  // a gradient stretched over the view, solid
  add("shooter/brute", {-6.f, 2.f}, brute).gameObject().SetRotation(30.f);
  add("shooter/brute", {-3.f, 2.f}, brute).gameObject().SetRotation(-7.f);
  add("shooter/brute", {0.f, 2.f}, brute).flipX = true;
  add("shooter/brute", {3.f, 2.f}, brute).color = {1.f, 0.f, 0.f, 0.6f};
  add("shooter/brute", {6.f, 2.f}, brute).color = {1.f, 1.f, 1.f, 0.f};
  add("shooter/sword", {-3.f, -2.f}, {0.56f, 1.39f}).gameObject().SetRotation(-45.f);  // 40 × 100 pixels
  w.AwakenAll();
  w.Frames(1);
  const int width = 1400, height = 720;  // bars of 60 pixels left and right
  DrawnCanvas direct(w, width, height, Renderer::Batching::Always), copied(w, width, height);
  for (int frame = 0; frame < 4; ++frame) {
    direct.renderer.Draw(s);
    copied.renderer.Draw(s);
  }
  int most = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      most = std::max(most, ChannelsApart(direct.output.At(x, y), copied.output.At(x, y)));
  EXPECT_LE(most, 2);
  for (int y : {0, height / 2, height - 1}) {
    EXPECT_EQ(copied.output.At(10, y), 0u) << "the left bar at " << y;
    EXPECT_EQ(copied.output.At(width - 10, y), 0u) << "the right bar at " << y;
    EXPECT_NE(copied.output.At(width / 2, y), 0u) << "the sky at " << y;
  }
}

// A picture made from another (turned, tinted) is made once a second frame asks for it (asked
// for once only, by a portal turning on and on, it would cost its making every frame), then kept
// while it is drawn and ten seconds after; with a graphics card nothing is made.
TEST(Drawing, ACopyIsMadeOnItsSecondFrameAndGoesTenSecondsAfterItsLastUse) {
  TestWorld w;
  SoftwareCanvas canvas(64, 64);
  TextureCache cache(canvas.renderer, w.engine().pictures(), w.log, true, false);
  TextureCache withCard(canvas.renderer, w.engine().pictures(), w.log, false, true);
  cache.BeginFrame();
  withCard.BeginFrame();
  SDL_Texture* source = cache.Texture("ui/white", {})->texture;
  int paints = 0;
  const auto ask = [&](TextureCache& c) { return c.Derived("white~30", 8, 8, source, [&] { ++paints; }); };
  EXPECT_EQ(ask(cache), nullptr) << "asked once: drawn the direct way";
  EXPECT_EQ(ask(cache), nullptr) << "asked again in the same frame: two portals turning in step";
  const size_t before = cache.bytes();
  cache.BeginFrame();
  withCard.BeginFrame();
  const TextureCache::PictureTexture* made = ask(cache);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(cache.bytes(), before + 8 * 8 * 4);
  EXPECT_EQ(ask(withCard), nullptr);
  const auto idle = [&](int frames) {  // the picture itself still drawn
    for (int frame = 0; frame < frames; ++frame) {
      cache.BeginFrame();
      cache.Texture("ui/white", {});
      cache.Trim();
    }
  };
  idle(600);
  cache.BeginFrame();
  EXPECT_EQ(ask(cache), made) << "kept for ten seconds";
  idle(601);
  EXPECT_EQ(cache.bytes(), before) << "gone after ten seconds more";
  EXPECT_EQ(paints, 1);
}

// A dim that fades asks for a strip of another colour every frame: the strips of the colours
// before go at once.
TEST(Drawing, AFadingDimKeepsOnlyTheStripOfItsColourNow) {
  TestWorld w;
  SoftwareCanvas canvas(64, 64);
  TextureCache cache(canvas.renderer, w.engine().pictures(), w.log, true, false);
  for (int i = 0; i < 30; ++i) {
    cache.BeginFrame();
    ASSERT_NE(cache.PlainStrip(1280, {1.f - static_cast<float>(i) / 60.f, 0.f, 0.f, 1.f}), nullptr);
    cache.Trim();
  }
  EXPECT_EQ(cache.bytes(), size_t{1280} * 32 * 4);
}

// A picture of circles about its middle (a portal) looks the same at any turn: without a graphics
// card, where turning costs the most of all, it is drawn as it is. Anything else about it (a circle
// off the middle, an oval, a shadow below, a background, a square) makes it a picture to turn.
TEST(Drawing, ARoundPictureIsDrawnAsItIsAtAnyTurn) {
  TestWorld w;
  PictureLibrary& pictures = w.engine().pictures();
  std::string error;
  ASSERT_TRUE(pictures.AddDocument("round", R"({"pictures": {
    "t/portal": {"size": [100, 100], "shapes": [
      {"shape": "circle", "center": [50, 50], "radius": 46, "fill": "#3b2f4a", "outline": 3},
      {"shape": "ellipse", "center": [50, 50], "radii": [24, 24], "fill": "#8e44ad88", "stroke": "#ffffff",
       "strokeWidth": 2}]},
    "t/off": {"size": [100, 100], "shapes": [{"shape": "circle", "center": [50, 52], "radius": 40, "fill": "#ffffff"}]},
    "t/oval": {"size": [100, 100], "shapes": [{"shape": "ellipse", "center": [50, 50], "radii": [40, 30], "fill": "#ffffff"}]},
    "t/shadow": {"size": [100, 100], "shapes": [
      {"shape": "circle", "center": [50, 50], "radius": 40, "fill": "#ffffff", "shadow": true}]},
    "t/backed": {"size": [100, 100], "background": "#000000", "shapes": [
      {"shape": "circle", "center": [50, 50], "radius": 40, "fill": "#ffffff"}]},
    "t/wide": {"size": [100, 90], "shapes": [{"shape": "circle", "center": [50, 45], "radius": 40, "fill": "#ffffff"}]},
    "t/square": {"size": [100, 100], "shapes": [
      {"shape": "circle", "center": [50, 50], "radius": 40, "fill": "#ffffff"},
      {"shape": "rect", "rect": [40, 40, 20, 20], "fill": "#000000"}]}
  }})",
                                   error))
      << error;
  for (const auto& [name, round] :
       {std::pair{"t/portal", true}, std::pair{"t/off", false}, std::pair{"t/oval", false},
        std::pair{"t/shadow", false}, std::pair{"t/backed", false}, std::pair{"t/wide", false},
        std::pair{"t/square", false}, std::pair{"shooter/portal", true}, std::pair{"shooter/brute", false}})
    EXPECT_EQ(pictures.Round(name), round) << name;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>();
  GameObject& portal = s.CreateObject("Portal");
  portal.AddComponent<SpriteRenderer>().sprite.name = "t/portal";
  w.AwakenAll();
  w.Frames(1);
  DrawnCanvas drawn(w, 640, 360);
  drawn.renderer.Draw(s);
  const std::vector<uint32_t> still = drawn.output.Pixels();
  portal.SetRotation(37.f);
  drawn.renderer.Draw(s);
  EXPECT_EQ(drawn.output.Pixels(), still);
}

// Pictures at their own size side by side at fractions of a pixel (an arena's floor tiles, drawn
// without a graphics card) are copied pixel for pixel, never scaled by a pixel: a box a pixel
// wider repeats the picture's last column, so the stripes stay crisp and no gap opens between them.
TEST(Drawing, TilesWithinAPixelOfTheirSizeAreCopiedPixelForPixelWithoutGaps) {
  TestWorld w;
  std::string error;
  ASSERT_TRUE(w.engine().pictures().AddDocument("stripes", R"({"pictures": {
    "t/stripes": {"size": [72, 72], "background": "#ffffff", "shapes": [
      {"shape": "rect", "rect": [0, 0, 2, 72], "fill": "#000000"},
      {"shape": "rect", "rect": [36, 0, 2, 72], "fill": "#000000"}]}}})",
                                                error))
      << error;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
  constexpr float kTile = 72.5f / 72.f;  // boxes of 72 and 73 pixels by turns
  AddTileRow(s, "t/stripes", 8, -4.f + 0.0071f, kTile);
  w.AwakenAll();
  w.Frames(1);
  DrawnCanvas drawn(w, 1280, 720);
  drawn.renderer.Draw(s);
  const auto edge = [](float units) {
    return static_cast<int>(std::lround(640.f + (-4.f + 0.0071f + units) * 72.f));
  };
  const int left = edge(-kTile / 2.f), right = edge(7.5f * kTile);
  int grey = 0, gaps = 0, black = 0;
  for (int x = left; x < right; ++x) {
    const uint32_t c = drawn.output.At(x, 360);
    black += c == 0u;
    gaps += c == 0xFF0000u;
    grey += c != 0u && c != 0xFFFFFFu && c != 0xFF0000u;
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(grey, 0) << "no stripe blurred by scaling";
  EXPECT_EQ(black, 8 * 4);
}

struct SolidCase {
  const char* what;
  std::vector<SDL_FRect> copies;  // 100 × 100 pixels of a texture, into these
  SDL_BlendMode blend;
  double angle;
  bool clipped;  // to the area's left half
  bool paintsOver;
};

void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.what; }

class SolidDraws : public ::testing::TestWithParam<SolidCase> {};

// Where the draws of a frame paint every pixel of the design area with their own (an arena's
// floor, a menu's background), the area is not cleared first: only draws copied without blending,
// not turned, in whole pixels and within their clip count.
TEST_P(SolidDraws, PaintOverTheAreaOnlyWhereTheyCoverItWholly) {
  const SolidCase c = GetParam();
  SoftwareCanvas canvas(200, 100);
  SDL_Texture* texture =
      SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 100, 100);
  ASSERT_NE(texture, nullptr);
  Log log{false};
  DrawQueue queue(log);
  const SDL_Rect area{0, 0, 200, 100}, half{0, 0, 100, 100};
  queue.SetClip(c.clipped ? &half : &area);
  for (const SDL_FRect& target : c.copies)
    queue.Copy(texture, {0, 0, 100, 100}, target, c.angle, {{255, 255, 255, 255}, c.blend});
  EXPECT_EQ(queue.PaintsOver(area), c.paintsOver);
  SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolidDraws,
    ::testing::Values(
        SolidCase{
            "one copy over it all", {{-10.f, -10.f, 220.f, 120.f}}, SDL_BLENDMODE_NONE, 0.0, false, true},
        SolidCase{"two halves",
                  {{0.f, 0.f, 100.f, 100.f}, {100.f, 0.f, 100.f, 100.f}},
                  SDL_BLENDMODE_NONE,
                  0.0,
                  false,
                  true},
        SolidCase{"two halves a pixel apart",
                  {{0.f, 0.f, 100.f, 100.f}, {101.f, 0.f, 100.f, 100.f}},
                  SDL_BLENDMODE_NONE,
                  0.0,
                  false,
                  false},
        SolidCase{"blended", {{0.f, 0.f, 200.f, 100.f}}, SDL_BLENDMODE_BLEND, 0.0, false, false},
        SolidCase{
            "at a fraction of a pixel", {{0.f, 0.f, 200.5f, 100.f}}, SDL_BLENDMODE_NONE, 0.0, false, false},
        SolidCase{"turned", {{0.f, 0.f, 200.f, 100.f}}, SDL_BLENDMODE_NONE, 1.0, false, false},
        SolidCase{"clipped to a half", {{0.f, 0.f, 200.f, 100.f}}, SDL_BLENDMODE_NONE, 0.0, true, false}),
    ReadableCaseName());

// Small pictures share the atlas; a large one keeps a texture of its own, which goes once the
// picture was not drawn for two seconds (120 frames) and comes back when it is drawn again.
TEST(Drawing, ALargePictureNotDrawnForTwoSecondsLetsItsTextureGo) {
  TestWorld w;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>();
  SpriteRenderer& hero = s.CreateObject("Hero").AddComponent<SpriteRenderer>();
  hero.sprite.name = "hero/0";
  hero.size = {5.f, 5.f};  // 360 output pixels: larger than an atlas page takes
  w.AwakenAll();
  w.Frames(1);
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  ASSERT_EQ(renderer.textureCount(), 1u);
  EXPECT_EQ(renderer.textureBytes(), size_t{360} * 360 * 4) << "a texture of its own, no atlas page";
  hero.enabled = false;
  for (int frame = 0; frame < 120; ++frame) renderer.Draw(s);
  EXPECT_EQ(renderer.textureCount(), 1u) << "kept while it may come back soon";
  renderer.Draw(s);
  EXPECT_EQ(renderer.textureCount(), 0u);
  EXPECT_EQ(renderer.textureBytes(), 0u);
  hero.enabled = true;
  renderer.Draw(s);
  EXPECT_EQ(renderer.lastFrameCopies(), 1);
}

TEST(Drawing, WhatASolidPanelHidesIsNotDrawnAndADimGoesOnlyAroundIt) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto widget = [&](const char* name, Vec2 size, const char* sprite, Color color) {
    GameObject& o = s.CreateObject(name, &canvas);
    RectTransform& rt = o.AddComponent<RectTransform>();
    if (size.x == 0.f) rt.anchorMin = {0.f, 0.f}, rt.anchorMax = {1.f, 1.f};
    rt.sizeDelta = size;
    Image& image = o.AddComponent<Image>();
    image.sprite.name = sprite;
    image.color = color;
  };
  widget("Back", {}, "", Color{1.f, 0.f, 0.f, 1.f});
  widget("Hidden", {100.f, 100.f}, "ui/white", Color{0.f, 1.f, 0.f, 1.f});
  widget("Dim", {}, "ui/white", Color{0.f, 0.f, 0.f, 0.5f});
  widget("Panel", {400.f, 300.f}, "", Color{0.f, 0.f, 1.f, 1.f});
  s.Awaken(canvas);
  w.Frames(1);
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  renderer.Draw(s);
  EXPECT_EQ(renderer.lastFrameCopies(), 3) << "the back, the dim and the panel; not what the panel hides";
  for (const auto& [x, y] : {std::pair{5, 5}, {437, 360}, {640, 208}, {1274, 714}}) {
    EXPECT_NEAR(static_cast<int>(output.At(x, y) >> 16), 0x80, 2) << "dimmed red at " << x << ", " << y;
    EXPECT_EQ(output.At(x, y) & 0xFFFFu, 0u) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{640, 360}, {441, 360}, {640, 211}, {839, 509}})
    EXPECT_EQ(output.At(x, y), 0x0000FFu) << "the panel, undimmed, at " << x << ", " << y;
}

TEST(Drawing, AMirroredObjectIsDrawnAndTurnsTheMirroredWay) {
  TestWorld w;
  Scene& s = w.NewScene();
  s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{0.f, 0.f, 0.f, 1.f};
  GameObject& bar = s.CreateObject("Bar");
  SpriteRenderer& sprite = bar.AddComponent<SpriteRenderer>();
  sprite.sprite.name = "ui/white";
  sprite.size = {2.f, 0.2f};
  for (const auto& o : s.objects()) s.Awaken(*o);
  w.Frames(1);
  bar.SetLocalScale({-1.f, 1.f});         // a hero turned to face left
  bar.visual.rotation = 30.f;             // an animated turn, counter-clockwise when unmirrored
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  // 0.9 units along the bar, 30 degrees off the axis: (0.78, ∓0.45) units from the centre.
  EXPECT_EQ(output.At(640 + 56, 360 + 32), 0xFFFFFFu) << "turned clockwise, as a mirror shows it";
  EXPECT_EQ(output.At(640 + 56, 360 - 32), 0u);
}

struct Orientation {
  int w, h;
  bool hint;
};

void PrintTo(const Orientation& o, std::ostream* os) { *os << o.w << "x" << o.h; }

class RotateHint : public ::testing::TestWithParam<Orientation> {};

// Upright outputs show the hint on a dark screen instead of the game's own background; the game
// is drawn as ever on a square or landscape output, and a phone-sized one.
TEST_P(RotateHint, AnOutputTallerThanWideShowsTheHintInsteadOfTheGame) {
  const Orientation o = GetParam();
  EXPECT_EQ(Renderer::ShowsRotateHint(o.w, o.h), o.hint);
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& camera = s.CreateObject("Camera");
  camera.AddComponent<Camera>().backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
  s.Awaken(camera);
  DrawnCanvas drawn(w, o.w, o.h);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  EXPECT_EQ(renderer.rotateHintShown(), o.hint);
  EXPECT_EQ(output.At(2, o.h / 2) == 0xFF0000u, !o.hint) << "the game's background";
  SoftwareCanvas blank(o.w, o.h);
  Renderer::DrawBlankFrame(blank.renderer, w.log);
  EXPECT_EQ(blank.At(2, o.h / 2), o.hint ? 0x0B0F1Eu : 0x16213Eu)
      << "a window's first frame, in the same look";
  if (o.hint) {
    EXPECT_EQ(output.At(2, 2), 0x0B0F1Eu) << "the dark screen";
    int lit = 0;  // the picture and the text light up part of it
    for (int y = 0; y < o.h; y += 4)
      for (int x = 0; x < o.w; x += 4) lit += output.At(x, y) != 0x0B0F1Eu;
    EXPECT_GT(lit, o.w * o.h / 16 / 20);
  }
  EXPECT_EQ(w.log.Lines(), std::vector<std::string>{}) << "no missing picture or font";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RotateHint,
                         ::testing::Values(Orientation{800, 1200, true}, Orientation{360, 640, true},
                                           Orientation{719, 720, true}, Orientation{720, 720, false},
                                           Orientation{640, 360, false}, Orientation{1280, 720, false}),
                         ReadableCaseName());

// Shapes far larger than the screen: each is cut to the screen before it is drawn, so none needs a
// picture of its own size (a turned picture would otherwise be scaled at 100,000² first).
struct Huge {
  const char* what;
  Vec2 anchorMax;
  Vec2 size;
  float rotation;
  std::string text;
};

void PrintTo(const Huge& h, std::ostream* os) { *os << h.what; }

class HugeShapes : public ::testing::TestWithParam<Huge> {};

TEST_P(HugeShapes, AreDrawnClippedToTheScreen) {
  const Huge& h = GetParam();
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  GameObject& shape = s.CreateObject("Shape", &canvas);
  auto& rt = shape.AddComponent<RectTransform>();
  rt.anchorMin = {0.f, 0.f};
  rt.anchorMax = h.anchorMax;
  rt.sizeDelta = h.size;
  shape.SetRotation(h.rotation);
  if (h.text.empty()) {
    shape.AddComponent<Image>().sprite.name = "ui/white";
  } else {
    Text& t = shape.AddComponent<Text>();
    t.text = h.text;
    t.fontSize = 200.f;
    t.alignment = 4;  // centred
  }
  w.AwakenAll();
  w.Frames(1);
  DrawnCanvas drawn(w, 1280, 720);
  auto& [output, renderer] = drawn;
  renderer.Draw(s);
  size_t lit = 0;
  for (int y = 0; y < 720; y += 8)
    for (int x = 0; x < 1280; x += 8)
      lit += (output.At(x, y) & 0xFF) > 128;
  EXPECT_GT(lit, 100u) << h.what << " shows on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeShapes,
    ::testing::Values(Huge{"an anchor of 1e9", {1e9f, 1e9f}, {0.f, 0.f}, 0.f, ""},
                      Huge{"a turned 100,000² rectangle", {0.5f, 0.5f}, {1e5f, 1e5f}, 30.f, ""},
                      Huge{"a label of 100,000 characters", {0.5f, 0.5f}, {1e5f, 1e3f}, 0.f,
                           std::string(100'000, 'W')}),
    ReadableCaseName());

TEST(Browser, OnlyWebAddressesAreOpened) {
  TestWorld w;
  w.engine().OpenUrl("https://example.org/game");
  w.engine().OpenUrl("file:///etc/passwd");
  w.engine().OpenUrl("javascript:alert(1)");
  EXPECT_EQ(w.browser.opened, std::vector<std::string>{"https://example.org/game"});
}

// A drawing call that fails fails again every frame: its first failure is told, with SDL's reason and
// the place of the call, and the frames after add nothing; another place that fails is told too.
TEST(SdlResults, AFailureIsLoggedOnceForEachPlaceWithItsReason) {
  Log log{false};
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(SdlOk(SDL_SetTextureBlendMode(nullptr, SDL_BLENDMODE_BLEND), log));
    EXPECT_TRUE(SdlOk(0, log));
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("renderer_test.cpp:"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("is invalid"), std::string::npos) << log.Lines()[0];
  EXPECT_FALSE(SdlOk(SDL_SetTextureAlphaMod(nullptr, 255), log));
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace meme::testing
