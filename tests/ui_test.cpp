// Widgets as a person uses them (through the pointer, the keyboard and typed text) and rich text.
#include <gtest/gtest.h>

#include "ui/rich_text.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// Neither lookup is checked for null, so a path given here must exist in the loaded scene and its
// object must carry a RectTransform.
Vec2 CentreOf(Scene& s, const char* path) {
  return s.FindPath(path)->GetComponent<RectTransform>()->rect().center();
}

// gtest builds a new fixture for each test, so a test may change buttons, fields and sounds in the
// scene without undoing it. A fatal failure in SetUp skips the test body, which is why the bodies
// use the scene unchecked.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(w.engine().LoadSceneNow("widgets", &error)) << error;
    w.Frames(1);
  }
  // Press and release both arrive before the one frame that follows, so a widget has to recognise
  // a tap without a frame in between. The effects can be read as soon as this returns.
  void Tap(Vec2 p) {
    w.engine().input().PointerDown(p);
    w.engine().input().PointerUp(p);
    w.Frames(1);
  }
  Scene& scene() { return w.scene(); }
  TestWorld w;
};

TEST_F(Widgets, ATapRunsTheButtonsBindingWithItsArgument) {
  const Vec2 button = CentreOf(scene(), "/Canvas/Add3");
  // The message's 300 px puts the canvas centre at (640, 360): 640 - 300 = 340, and the height is
  // unchanged.
  EXPECT_EQ(button, (Vec2{340.f, 360.f})) << "anchored at the centre, 300 px to the left";
  Tap(button);
  Tap(button);
  // Two taps, each adding the binding's argument 3. The third tap below comes after the button is
  // switched off and must leave the 6 alone.
  EXPECT_EQ(scene().FindPath("/Logic")->GetComponent<Probe>()->total, 6);
  scene().FindPath("/Canvas/Add3")->GetComponent<Button>()->interactable = false;
  Tap(button);
  EXPECT_EQ(scene().FindPath("/Logic")->GetComponent<Probe>()->total, 6)
      << "a button that is not interactable";
}

TEST_F(Widgets, APressThatTurnsIntoADragIsNoClick) {
  const Vec2 button = CentreOf(scene(), "/Canvas/Add3");
  Input& in = w.engine().input();
  in.PointerDown(button);
  in.PointerMove(button + Vec2{5.f, 0.f});
  in.PointerUp(button + Vec2{5.f, 0.f});
  w.Frames(1);
  EXPECT_EQ(scene().FindPath("/Logic")->GetComponent<Probe>()->total, 3) << "a small wobble is still a tap";
  // The total still holds the 3 from the wobbling tap. This release lands 300 px to the right with
  // no move reported before it, so the release position alone has to rule out the click.
  in.PointerDown(button);
  in.PointerUp(button + Vec2{300.f, 0.f});
  w.Frames(1);
  EXPECT_EQ(scene().FindPath("/Logic")->GetComponent<Probe>()->total, 3) << "released elsewhere";
}

// Pointer y grows downwards while the reported drag has up as positive, so (3, -12) arrives as (3,
// 12). It is measured from the press, not from the previous move, which would give (1, 8). The
// later move to (50, 0) must not replace it, since only the movement that crosses the threshold is
// reported.
TEST_F(Widgets, ADragAreaReportsTheDragsFirstMovementUpPositive) {
  const Vec2 area = CentreOf(scene(), "/Canvas/Swipe");
  Input& in = w.engine().input();
  in.PointerDown(area);
  in.PointerMove(area + Vec2{2.f, -4.f});   // below the threshold: no drag yet
  in.PointerMove(area + Vec2{3.f, -12.f});  // the finger went up by 12 px
  in.PointerMove(area + Vec2{50.f, 0.f});
  in.PointerUp(area + Vec2{50.f, 0.f});
  w.Frames(1);
  Probe& probe = *scene().FindPath("/Canvas/Swipe")->GetComponent<Probe>();
  EXPECT_EQ(probe.drag, (Vec2{3.f, 12.f}));
}

TEST_F(Widgets, TypingGoesIntoTheFocusedFieldUpToItsLimitInCharacters) {
  Tap(CentreOf(scene(), "/Canvas/Name"));
  InputField& field = *scene().FindPath("/Canvas/Name")->GetComponent<InputField>();
  ASSERT_TRUE(field.focused());
  EXPECT_TRUE(w.engine().input().textInputWanted());
  // Four characters in eight bytes. The next text then has room for just one more letter, so the
  // field takes the first and drops the rest.
  w.engine().input().Text("Ёжик");
  w.Frames(1);
  w.engine().input().Text("Вася");
  w.Frames(1);
  EXPECT_EQ(field.text(), "ЁжикВ") << "five characters, not five bytes";
  // Backspace has to remove the whole two-byte letter; dropping one byte would leave broken UTF-8.
  w.engine().input().KeyDown(SDLK_BACKSPACE);
  w.Frames(1);
  EXPECT_EQ(field.text(), "Ёжик");
  w.engine().input().KeyDown(SDLK_RETURN);
  w.Frames(1);
  EXPECT_FALSE(field.focused());
  EXPECT_FALSE(w.engine().input().textInputWanted());
  // Text set from code obeys the same limit as typed text: these 24 characters are cut to five.
  field.SetText("<color=#ff0000>x</color>");
  EXPECT_EQ(Utf8Length(field.text()), 5u);
  EXPECT_FALSE(scene().FindPath("/Canvas/Name/Label")->GetComponent<Text>()->richText)
      << "typed text is literal";
  // Zero means no limit of the field's own, which leaves the built-in cap. The filler is one byte
  // per character, so size() counts characters here.
  field.characterLimit = 0;
  field.SetText(std::string(100'000, 'x'));
  EXPECT_EQ(field.text().size(), InputField::kMaxInputCharacters) << "a field without a limit still has one";
}

// A platform whose keyboard needs a text element of its own (a phone's browser) learns where the
// edited field is, what it holds and its limit, and hands back the element's whole text, composed
// letters included; Enter ends the edit as on a desktop.
TEST_F(Widgets, AFieldBeingEditedSaysWhereItIsAndTakesTheWholeTextOfThePlatformsElement) {
  Input& in = w.engine().input();
  Tap(CentreOf(scene(), "/Canvas/Name"));
  InputField& field = *scene().FindPath("/Canvas/Name")->GetComponent<InputField>();
  w.Frames(1);
  ASSERT_TRUE(in.textEditing());
  const Rect box = field.gameObject().GetComponent<RectTransform>()->rect();
  EXPECT_EQ(in.textEditing()->box.center(), box.center());
  EXPECT_EQ(in.textEditing()->limit, static_cast<size_t>(field.characterLimit));
  // The given text replaces what the field holds instead of being added to it, and after a frame
  // the editing state repeats the field's new content.
  in.ReplaceEditedText("Жё");
  w.Frames(1);
  EXPECT_EQ(field.text(), "Жё");
  EXPECT_EQ(in.textEditing()->text, "Жё");
  in.ReplaceEditedText("Ёжики");  // longer than the field takes
  w.Frames(1);
  EXPECT_EQ(field.text(), "Ёжики");
  // Seven characters, two more than the field takes, so the result is cut to the limit.
  in.ReplaceEditedText("Ёжики и");
  w.Frames(1);
  EXPECT_EQ(Utf8Length(field.text()), static_cast<size_t>(field.characterLimit));
  in.KeyDown(SDLK_RETURN);
  w.Frames(1);
  EXPECT_FALSE(field.focused());
  EXPECT_FALSE(in.textEditing()) << "the element goes with the edit";
}

TEST_F(Widgets, AScrollViewKeepsItsContentInsideTheViewport) {
  ScrollView& list = *scene().FindPath("/Canvas/List")->GetComponent<ScrollView>();
  // The list can move 300 px and negative y leads towards 1. The overshoot stops at 1, then 150 px
  // back is half the range, 0.5, and the last overshoot stops at 0.
  list.ScrollBy({0.f, -1000.f});
  EXPECT_FLOAT_EQ(list.normalizedPosition(), 1.f);
  list.ScrollBy({0.f, 150.f});
  EXPECT_FLOAT_EQ(list.normalizedPosition(), 0.5f);
  list.ScrollBy({0.f, 1000.f});
  EXPECT_FLOAT_EQ(list.normalizedPosition(), 0.f);
}

TEST_F(Widgets, AScrollViewFlungGoesOnAndSlowsToAStopAndAWheelNotchIsOneStep) {
  ScrollView& list = *scene().FindPath("/Canvas/List")->GetComponent<ScrollView>();
  Input& in = w.engine().input();
  const Vec2 centre = CentreOf(scene(), "/Canvas/List");
  in.PointerDown(centre);
  // Ten pixels a frame at 60 frames a second is a finger moving at 600 px/s. A frame runs after
  // each move so that the speed can be seen over time.
  for (int i = 1; i <= 3; ++i) {
    in.PointerMove(centre - Vec2{0.f, 10.f * static_cast<float>(i)});
    w.Frames(1, 1.0 / 60.0);
  }
  in.PointerUp(centre - Vec2{0.f, 30.f});
  w.Frames(1, 1.0 / 60.0);
  const float released = list.normalizedPosition();
  EXPECT_GT(list.velocity().length(), 0.f) << "a finger let go while moving flings";
  w.Frames(10, 1.0 / 60.0);
  EXPECT_GT(list.normalizedPosition(), released) << "the content goes on after the release";
  w.Frames(600, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(list.velocity().length(), 0.f) << "and comes to rest";
  // Drives the list to its 0 end first, so the wheel step is measured from a known position.
  list.ScrollBy({0.f, 10000.f});
  list.wheelStep = 30.f;
  list.ScrollWheel({0.f, -1.f});
  EXPECT_FLOAT_EQ(list.normalizedPosition(), 0.1f);  // 30 of the 300 pixels the list can move
}

TEST_F(Widgets, ATapOnAButtonThatIsNotInteractableRunsOnlyItsRefusal) {
  Button& button = *scene().FindPath("/Canvas/Add3")->GetComponent<Button>();
  Probe& probe = w.AddProbe(w.scene().CreateObject("Refusal"));
  // The binding records "Refusal.Hit" in the world's events. The single count at the end covers
  // both clicks: the refused one runs it, the accepted one does not.
  button.onRefused.push_back(Binding{&probe, ComponentTypeOf<Probe>().FindOperation("Hit"), 0});
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(Count(w.events, "Refusal.Hit"), 1);
}

// Every tap answers with its canvas's sound: a click when the button works, the refusal when it is
// not interactable, nothing from a silent one (its work has a sound of its own).
TEST_F(Widgets, EveryTapSoundsItsCanvasClickOrRefusalUnlessTheButtonIsSilent) {
  Canvas& canvas = *scene().FindPath("/Canvas")->GetComponent<Canvas>();
  canvas.clickSound.name = "button";
  canvas.refusedSound.name = "refused";
  Button& button = *scene().FindPath("/Canvas/Add3")->GetComponent<Button>();
  // Empties the list of played sounds, so the first case hears only its own tap; each later case
  // starts from the list the previous check emptied.
  w.engine().audio().TakePlayed();
  struct Case {
    bool interactable, silent;
    std::vector<std::string> heard;
  };
  // Silence wins over both sounds: a silent button gives neither the click nor the refusal.
  for (const Case& c : {Case{true, false, {"button"}}, Case{false, false, {"refused"}}, Case{true, true, {}},
                        Case{false, true, {}}}) {
    button.interactable = c.interactable;
    button.silent = c.silent;
    Tap(CentreOf(scene(), "/Canvas/Add3"));
    EXPECT_EQ(w.engine().audio().TakePlayed(), c.heard) << c.interactable << c.silent;
  }
}

// A held button is drawn smaller, except on an object whose pose an animator drives.
TEST_F(Widgets, AHeldButtonShrinksUnlessAnAnimatorDrivesItsPose) {
  GameObject& button = *scene().FindPath("/Canvas/Add3");
  const Vec2 centre = CentreOf(scene(), "/Canvas/Add3");
  Input& in = w.engine().input();
  // Reads the scale while the finger is down, then releases and runs another frame, so each call
  // ends with the button let go.
  auto heldScale = [&] {
    in.PointerDown(centre);
    w.Frames(1);
    const float held = button.visual.scale.x;
    in.PointerUp(centre);
    w.Frames(1);
    return held;
  };
  EXPECT_FLOAT_EQ(heldScale(), 0.95f);
  EXPECT_FLOAT_EQ(button.visual.scale.x, 1.f) << "let go";
  button.AddComponent<Animator>();
  button.visual.scale = {1.2f, 1.2f};  // where its animator put it
  // The press must leave the animator's 1.2 untouched; a button that still shrank would not read
  // 1.2 here.
  EXPECT_FLOAT_EQ(heldScale(), 1.2f);
}

TEST_F(Widgets, TheJoystickReadsMinusOneToOneAndZeroWhenReleased) {
  const Vec2 centre = CentreOf(scene(), "/Canvas/Stick");
  Joystick& stick = *scene().FindPath("/Canvas/Stick")->GetComponent<Joystick>();
  Input& in = w.engine().input();
  in.PointerDown(centre);
  // 40 px reads as 0.5, so full deflection is 80 px. Moving up lowers the pointer's y, and the
  // stick flips the sign. The 400 px move further down is held at 1.
  in.PointerMove(centre + Vec2{40.f, -40.f});
  w.Frames(1);
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f) << "up is positive";
  in.PointerMove(centre + Vec2{400.f, 0.f});
  w.Frames(1);
  EXPECT_FLOAT_EQ(stick.Horizontal(), 1.f);
  in.PointerUp(centre + Vec2{400.f, 0.f});
  w.Frames(1);
  EXPECT_EQ(stick.Horizontal(), 0.f);
  EXPECT_EQ(stick.Vertical(), 0.f);
}

TEST(ImageFill, IsClampedToZeroToOne) {
  Image image;
  // NaN needs its own entry: comparisons with it are false, so a plain clamp would let it through.
  for (auto [in, out] : {std::pair{-0.5f, 0.f}, {0.25f, 0.25f}, {7.f, 1.f}, {std::nanf(""), 0.f}}) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.fillAmount(), out) << in;
  }
}

TEST(RichText, SplitsColourAndSizeRunsNestedAndKeepsUnknownTags) {
  const Color white = Color::White();
  const Color yellow = *Color::FromHex("#ffff00");
  const Color seeThrough = *Color::FromHex("#ff00ff80");
  // The inner size run keeps the outer colour, and closing both tags brings back white at 22. The
  // last two colour digits are alpha. The unknown tag stays as text in a run with the default
  // style.
  const auto runs = ParseRichText(
      "Кот <color=#ffff00>жёлтый <size=10>мелко</size></color><color=#ff00ff80>!</color><b>", white, 22.f);
  const std::vector<TextRun> expected = {{"Кот ", white, 22.f},
                                         {"жёлтый ", yellow, 22.f},
                                         {"мелко", yellow, 10.f},
                                         {"!", seeThrough, 22.f},
                                         {"<b>", white, 22.f}};
  EXPECT_EQ(runs, expected);
}

TEST(RichText, LiteralModeAndMalformedTagsShowTheTextAsWritten) {
  // A tag with a bad value stays visible, yet its closing tag is still removed, as the zero size
  // shows. A valid tag left open applies to the end of the text.
  const std::pair<const char*, const char*> cases[] = {
      {"<color=#12>x", "<color=#12>x"},        {"<size=abc>x", "<size=abc>x"},
      {"<color=red>x", "<color=red>x"},        {"a < b > c", "a < b > c"},
      {"<size=0>x</size>", "<size=0>x"},       {"<color=#ffffff>open to the end", "open to the end"},
      {"1 из 149\nгероев", "1 из 149\nгероев"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(StripRichText(text), shown) << text;
  // The final false turns tag parsing off, so the whole string comes back as one run.
  const auto literal = ParseRichText("<color=#ff0000>Вася</color>", Color::White(), 22.f, false);
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(literal[0].text, "<color=#ff0000>Вася</color>");
}

TEST(Utf8, CutsAtCharacterBoundaries) {
  // Two letters of two bytes and an emoji of four: eight bytes, three characters.
  EXPECT_EQ(Utf8Length("Ёж😀"), 3u);
  EXPECT_EQ(Utf8Truncate("Ёж😀z", 3), "Ёж😀");
  EXPECT_EQ(Utf8DropLast("Ёж😀"), "Ёж");
  EXPECT_EQ(Utf8DropLast(""), "");
}

}  // namespace
}  // namespace meme::testing
