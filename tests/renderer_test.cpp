// Drawing: the 1280×720 design letterboxed into any output size, and a scene with text and
// pictures drawn without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>

#include "core/sdl_results.h"
#include "render/renderer.h"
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
  for (size_t i = 0; i < shown[0].size(); ++i)
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(static_cast<int>((shown[0][i] >> shift) & 0xFFu) -
                                     static_cast<int>((shown[1][i] >> shift) & 0xFFu)));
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

// Tiles laid side by side in the world (a ground, a floor) meet without a column of the background
// between them, wherever a fraction of a pixel puts their edges.
TEST(Drawing, WorldTilesSideBySideLeaveNoGapAtAnyScale) {
  for (const auto& [width, height] : {std::pair{844, 390}, std::pair{1000, 563}, std::pair{1280, 720}}) {
    TestWorld w;
    Scene& s = w.NewScene();
    s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{1.f, 0.f, 0.f, 1.f};
    constexpr float kTile = 1.37f;
    for (int i = 0; i < 10; ++i) {
      GameObject& tile = s.CreateObject("Tile" + std::to_string(i));
      tile.SetPosition({-6.f + 0.213f + kTile * static_cast<float>(i), 0.f});
      SpriteRenderer& r = tile.AddComponent<SpriteRenderer>();
      r.sprite.name = "ui/white";
      r.size = {kTile, 1.f};
    }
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
