// User interface widgets, laid out in the 1280×720 design space (y down), which the window
// letterboxes to its own size. A widget's object carries a RectTransform; a Canvas object is the
// root of a UI tree and covers the whole design area.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "ui/input.h"

namespace meme {

// Anchors and pivot are fractions of the parent's rectangle and of the widget's own (0,0 = top
// left). Size = the anchors' span of the parent plus `sizeDelta`; the pivot sits at the anchors'
// reference point plus `anchoredPosition`.
class RectTransform : public Component {
  MEME_COMPONENT(RectTransform)
 public:
  // The laid-out rectangle in design pixels, without animation.
  Rect rect() const;
  // Covers the parent exactly: anchors at its corners, pivot in the centre, no offset and no size
  // delta. A scene file writes it "stretch": true.
  void FillParent() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
  }

  MEME_CONFIG(Vec2, anchorMin) = {0.5f, 0.5f};
  MEME_CONFIG(Vec2, anchorMax) = {0.5f, 0.5f};
  MEME_CONFIG(Vec2, pivot) = {0.5f, 0.5f};
  MEME_CONFIG(Vec2, anchoredPosition);
  MEME_CONFIG(Vec2, sizeDelta) = {100.f, 100.f};
};

// The root of a scene's widgets. Its sounds answer every tap on a button under it: `clickSound`
// when the button does its work, `refusedSound` when it is not interactable.
class Canvas : public Component {
  MEME_COMPONENT(Canvas)
 public:
  MEME_CONFIG(int32_t, sortingOrder) = 0;
  MEME_CONFIG(AudioClip, clickSound);
  MEME_CONFIG(AudioClip, refusedSound);
};

// Plays the tap sound of the canvas `widget` sits under (the refusal one when `refused`), if it has one.
void PlayTapSound(const GameObject& widget, bool refused);

inline constexpr std::string_view kFillMethods[] = {"horizontal", "vertical", "radial"};

// A picture or a plain coloured rectangle. `fillAmount` (0..1) shows part of it, from the left
// (horizontal), the bottom (vertical) or clockwise from the top (radial). `slice` keeps that many
// picture pixels at each border unstretched (panels, buttons).
class Image : public Component {
  MEME_COMPONENT(Image)
 public:
  void SetFillAmount(float amount);
  float fillAmount() const { return fillAmount_; }

  MEME_CONFIG(Sprite, sprite);
  MEME_CONFIG(Color, color) = Color::White();
  MEME_CONFIG_PROPERTY(float, fillAmount, fillAmount_, SetFillAmount);
  MEME_CONFIG(int32_t, fillMethod, kFillMethods) = 0;  // horizontal, vertical, radial
  MEME_CONFIG(int32_t, slice) = 0;
  MEME_CONFIG(bool, preserveAspect) = false;
  MEME_CONFIG(bool, raycastTarget) = true;

 private:
  float fillAmount_ = 1.f;
};

// The layout for fingers (Engine::touchLayout) is made for the smallest common phone held sideways,
// 740x360 CSS pixels, which shows the 1280x720 design at half its size: no text is drawn under 12
// CSS pixels there, and no control is under 44 either way (a fingertip). In design pixels:
inline constexpr float kTouchLeastTextSize = 24.f;
inline constexpr float kTouchLeastControl = 88.f;

inline constexpr std::string_view kTextAlignments[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                       "middleLeft", "middleCenter", "middleRight",
                                                       "lowerLeft",  "lowerCenter",  "lowerRight"};

// A text label. With `richText` the text's colour and size markup is drawn (rich_text.h) and the text
// is shown in the player's language (its translation, i18n.h); without it the text is shown literally
// (player-typed text). `<size=N>` is N design pixels × markupScale.
// With `minFontSize` above 0 a text too large for the label's rectangle is drawn smaller, down to
// that size, and past it cut to what fits before a "…" (names and other texts of any length); a
// text that fits is drawn at `fontSize` as ever.
class Text : public Component {
  MEME_COMPONENT(Text)
 public:
  // The text as the label shows it in the language `texts` shows.
  std::string Shown(const class Translations& texts) const;

  MEME_CONFIG(std::string, text);
  MEME_CONFIG(float, fontSize) = 22.f;
  MEME_CONFIG(float, minFontSize) = 0.f;  // 0: never shrunk nor cut
  MEME_CONFIG(Color, color) = Color::White();
  MEME_CONFIG(int32_t, alignment, kTextAlignments) = 4;  // kTextAlignments
  MEME_CONFIG(bool, bold) = false;
  MEME_CONFIG(bool, richText) = true;
  MEME_CONFIG(bool, wrap) = true;
  MEME_CONFIG(float, lineSpacing) = 1.f;
  MEME_CONFIG(float, markupScale) = 1.f;
  MEME_CONFIG(int32_t, outline) = 0;  // outline width in design pixels, in outlineColor
  MEME_CONFIG(Color, outlineColor) = Color{0.106f, 0.106f, 0.184f, 1.f};
};

// A button: a press and release on it runs `onClick` while it is interactable; `onDown` and `onUp`
// run on press and release (held buttons). Its Image, if any, is tinted while pressed or disabled.
// Every click sounds its canvas's click, a refused one its refusal, unless the button is `silent`
// (its work plays a sound of its own, as buying a box does).
class Button : public Component {
  MEME_COMPONENT(Button)
 public:
  void Update() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  // The whole press and release, as a tap does it; false when not interactable, and then only
  // `onRefused` runs (a locked card that tells why it is locked).
  bool Click();
  bool pressed() const { return pressed_; }

  MEME_CONFIG(bool, interactable) = true;
  MEME_CONFIG(std::vector<Binding>, onClick);
  MEME_CONFIG(std::vector<Binding>, onDown);
  MEME_CONFIG(std::vector<Binding>, onUp);
  MEME_CONFIG(std::vector<Binding>, onRefused);
  MEME_CONFIG(bool, silent) = false;
  MEME_CONFIG(Color, disabledTint) = {0.55f, 0.55f, 0.6f, 1.f};

 private:
  bool pressed_ = false;
};

// A one-line text field. A tap focuses it and opens the platform's text input; typed UTF-8 is
// appended up to `characterLimit` code points (0 = no limit), Backspace removes one, Enter or a tap
// elsewhere ends the edit and runs `onEndEdit`. The shown text is literal, never markup.
class InputField : public Component {
  MEME_COMPONENT(InputField)
 public:
  void Update() override;
  void SetText(const std::string& value);
  const std::string& text() const { return text_; }
  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();

  MEME_REQUIRED(Ref<Text>, textComponent);
  MEME_CONFIG(Ref<GameObject>, placeholder);  // optional: a field may show nothing while empty
  MEME_CONFIG(int32_t, characterLimit) = 0;
  static constexpr size_t kMaxInputCharacters = 4096;
  MEME_CONFIG(bool, interactable) = true;
  MEME_CONFIG(std::vector<Binding>, onEndEdit);
  MEME_CONFIG_PROPERTY(std::string, text, text_, SetText);

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

// A scrolling viewport: its `content` child moves with drags and the mouse wheel, clamped so the
// content never leaves the viewport; everything inside is clipped to the viewport.
//
// A drag that is let go while moving flings the content on, slowing by `deceleration` (the share of
// the speed kept after one second of real time). A mouse wheel notch scrolls `wheelStep` design
// pixels. An optional `scrollbar` handle, a child of its track, shows where the view is and how much
// of the content it shows.
class ScrollView : public Component {
  MEME_COMPONENT(ScrollView)
 public:
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;
  void ScrollBy(Vec2 designPixels);
  // Mouse wheel notches: positive scrolls towards the start (up).
  void ScrollWheel(Vec2 notches);
  // 0 at the top (or left), 1 at the far end.
  float normalizedPosition() const;
  Vec2 velocity() const { return velocity_; }

  MEME_REQUIRED(Ref<RectTransform>, content);
  MEME_CONFIG(bool, vertical) = true;
  MEME_CONFIG(bool, horizontal) = false;
  MEME_CONFIG(float, wheelStep) = 40.f;
  MEME_CONFIG(float, deceleration) = 0.135f;
  MEME_CONFIG(Ref<RectTransform>, scrollbar);  // optional: a view may scroll without a drawn bar

 private:
  void Track(Vec2 moved);
  void PlaceScrollbar();
  Vec2 velocity_;  // design pixels a second, of the drag or the fling
  int64_t lastMoveUs_ = 0;
  bool dragging_ = false;
};

// An area that receives drags; its object's components get OnBeginDrag with the drag's first
// movement (measured from the press, once it passes `threshold` design pixels), then OnDrag and
// OnEndDrag.
class DragArea : public Component {
  MEME_COMPONENT(DragArea)
 public:
  MEME_CONFIG(float, threshold) = 8.f;
};

// An on-screen joystick: the handle follows the finger within `radius` of the centre; horizontal and
// vertical read −1..1 (up is positive) and both go back to 0 when released.
class Joystick : public Component {
  MEME_COMPONENT(Joystick)
 public:
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override { Follow(e.position); }
  void OnDrag(const PointerEvent& e) override { Follow(e.position); }
  void OnPointerUp(const PointerEvent&) override { Set(0.f, 0.f); }

  float Horizontal() const { return horizontal_; }
  float Vertical() const { return vertical_; }
  void Set(float h, float v);  // clamps to the unit circle

  MEME_CONFIG(Ref<RectTransform>, handle);  // optional: a stick read from code needs no drawn handle
  MEME_CONFIG(float, radius) = 80.f;

 private:
  void Follow(Vec2 designPoint);
  float horizontal_ = 0.f;
  float vertical_ = 0.f;
};

// Shows or hides another object, for buttons that open and close panels.
class PanelSwitch : public Component {
  MEME_COMPONENT(PanelSwitch)
 public:
  static void Operations(OperationTable<PanelSwitch>& ops);
  void Show();
  void Hide();
  void Toggle();

  MEME_REQUIRED(Ref<GameObject>, target);
};

// Escape (or a phone's back button) closes the topmost open panel that carries this: it runs
// `onEscape`, or hides its own object when that is empty.
class EscapeCloses : public Component {
  MEME_COMPONENT(EscapeCloses)
 public:
  void Update() override;

  MEME_CONFIG(std::vector<Binding>, onEscape);

 private:
  int64_t handledFrame_ = -1;
};

// Hands this frame's pointer events to the scene's widgets: the topmost widget under a press takes
// it; moving past a drag handler's threshold starts a drag (which cancels a click); release clicks.
// Hands each pointer's press, drag and release to the widget it went down on: every finger on its
// own, so one can hold a button while another swipes or steers.
class PointerDispatcher {
 public:
  void Dispatch(class Scene& scene, const std::vector<Input::QueuedPointer>& events);
  // The widget object that a press at `p` would reach, or null.
  static GameObject* HitTest(Scene& scene, Vec2 p);

 private:
  struct Press {
    Ref<GameObject> pressed;
    Ref<GameObject> dragging;
    Vec2 pressAt;
    Vec2 last;
    bool dragStarted = false;
  };
  void Down(Scene& scene, PointerId id, Vec2 at);
  void Move(Press& press, Vec2 at);
  void Up(Scene& scene, Press& press, Vec2 at);

  std::map<PointerId, Press> presses_;  // the pointers that are down
};

// The laid-out rectangles of UI objects and the order they are drawn in.
struct UiNode {
  GameObject* object;
  Rect rect;    // with animation applied
  Rect clip;    // the scroll viewports it sits in
  float alpha;  // the animators' alpha of it and its parents
  float rotation;
};
std::vector<UiNode> LayoutUi(Scene& scene);

}  // namespace meme
