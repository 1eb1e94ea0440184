/*
 * Lays out the scene's interface, runs its widgets and brings pointer events to them. LayoutUi
 * flattens the canvases into a list from back to front, and HitTest walks it backwards to find
 * what is on top. PointerDispatcher remembers for each pointer which object took the press and
 * which takes the drag, and sends the events there; widgets answer by changing their state and
 * invoking their bindings. Layout uses rectangles without the animator's pose, while hit tests use
 * the posed ones.
 */
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "core/i18n.h"
#include "core/scene.h"
#include "ui/rich_text.h"

namespace meme {

namespace {
constexpr Rect kDesignRect{0.f, 0.f, 1280.f, 720.f};
}

// ---- Layout ----------------------------------------------------------------------------------

namespace {

// The anchors span a part of the parent, sizeDelta is added to that span, and the pivot is the
// point of the rectangle set at the anchored position. In a parent 1280 wide at x 0, with anchors
// and pivot at 0.5, sizeDelta 200 and position 0, the width is 200, the pivot lands at 640 and the
// left edge at 540.
Rect LayoutIn(const RectTransform& rt, const Rect& parent) {
  const float ax0 = parent.x + rt.anchorMin.x * parent.w, ax1 = parent.x + rt.anchorMax.x * parent.w;
  const float ay0 = parent.y + rt.anchorMin.y * parent.h, ay1 = parent.y + rt.anchorMax.y * parent.h;
  const float w = (ax1 - ax0) + rt.sizeDelta.x;
  const float h = (ay1 - ay0) + rt.sizeDelta.y;
  const float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
  return {px - rt.pivot.x * w, py - rt.pivot.y * h, w, h};
}

// p' = p × scale + offset, per axis.
struct Affine {
  Vec2 scale{1.f, 1.f};
  Vec2 offset;
  Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const {
    const Vec2 a = Apply(Vec2{r.x, r.y});
    return {a.x, a.y, r.w * scale.x, r.h * scale.y};
  }
  Affine Then(const Affine& inner) const {  // this ∘ inner
    // The inner offset goes through the outer transform as well, or a child would not move along
    // when its parent is scaled.
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
  }
};

// The animator's pose of an object, about its own centre.
Affine PoseOf(const GameObject& o, const Rect& r) {
  const VisualPose& v = o.visual;
  const Vec2 c = r.center();
  // c − c × scale keeps the centre in place: a centre at 100 with scale 0.5 gets offset 50, and
  // 100 × 0.5 + 50 is 100 again. The pose's own offset has y up, hence the minus in y.
  return {v.scale, Vec2{c.x - c.x * v.scale.x + v.offset.x, c.y - c.y * v.scale.y - v.offset.y}};
}

// Goes down the tree with two geometries: the raw rectangle, which children are anchored to, and
// the pose gathered from the ancestors, which only places the result. So an animated parent
// carries its children along without their being laid out differently. An object goes into `out`
// before its children, which puts them above it.
void LayoutTree(GameObject& o, const Rect& parentRaw, const Affine& parentPose, const Rect& clip, float alpha,
                std::vector<UiNode>& out) {
  // Skips the children too, so hiding an object hides all below it.
  if (!o.activeSelf() || o.destroyed()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const Rect raw = rt ? LayoutIn(*rt, parentRaw) : parentRaw;
  const Affine pose = parentPose.Then(PoseOf(o, raw));
  const float a = alpha * o.visual.alpha;
  const Rect shown = pose.Apply(raw);
  out.push_back({&o, shown, clip, a, o.visual.rotation});
  // A scroll view cuts its children to its shown rectangle, but its own node keeps the clip it was
  // given. Nested views narrow the clip further.
  const Rect childClip = o.GetComponent<ScrollView>() ? clip.Intersect(shown) : clip;
  for (GameObject* child : o.children()) LayoutTree(*child, raw, pose, childClip, a, out);
}

}  // namespace

Rect RectTransform::rect() const {
  const GameObject* parent = gameObject().parent();
  const RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  // Worked out anew up the chain of parents at each call, so a change to a transform shows at
  // once; the animator's pose is left out.
  return LayoutIn(*this, prt ? prt->rect() : kDesignRect);
}

std::vector<UiNode> LayoutUi(Scene& scene) {
  std::vector<Canvas*> canvases;
  for (const auto& o : scene.objects())
    if (!o->isTemplate() && !o->parent() && o->activeSelf())
      if (auto* c = o->GetComponent<Canvas>()) canvases.push_back(c);
  // Stable, so canvases of equal order stay in scene order and the later one lies on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiNode> nodes;
  for (Canvas* c : canvases) LayoutTree(c->gameObject(), kDesignRect, Affine{}, kDesignRect, 1.f, nodes);
  return nodes;
}

// ---- Widgets ---------------------------------------------------------------------------------

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, as all its comparisons with NaN are false.
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Button::Update() {
  // A button's press scale eases with the press: drawn smaller while held.
  const float target = pressed_ && interactable ? 0.95f : 1.f;
  VisualPose& pose = gameObject().visual;
  // While something else drives the object's visual, the press scale keeps out of its way.
  if (!gameObject().visualDriven()) pose.scale = {target, target};
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  pressed_ = true;
  for (const Binding& b : onDown) b.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
  // Asks for the earlier press and not for `interactable`, so a button disabled while held still
  // runs onUp and lets go.
  if (!pressed_) return;
  pressed_ = false;
  for (const Binding& b : onUp) b.Invoke();
}

std::string Text::Shown(const Translations& texts) const { return richText ? texts.Tr(text) : text; }

void PlayTapSound(const GameObject& widget, bool refused) {
  for (const GameObject* o = &widget; o; o = o->parent()) {
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (!canvas) continue;
    const AudioClip& clip = refused ? canvas->refusedSound : canvas->clickSound;
    if (!clip.name.empty()) widget.scene().audio().PlayInterfaceSound(clip, 1.f);
    // The nearest canvas decides, even when its clip has no name: one further up is not asked.
    return;
  }
}

// Also to be called without a pointer, hence its own check that the object is active. True means
// onClick was invoked; a refused click plays the refusal sound, runs onRefused and answers false.
bool Button::Click() {
  if (!gameObject().activeInHierarchy()) return false;
  if (!silent) PlayTapSound(gameObject(), !interactable);
  if (!interactable) {
    for (const Binding& b : onRefused) b.Invoke();
    return false;
  }
  for (const Binding& b : onClick) b.Invoke();
  return true;
}

void InputField::SetText(const std::string& value) {
  // Whatever the field's own limit, it holds at most kMaxInputCharacters (a pasted or scripted flood).
  const size_t limit = characterLimit > 0 ? std::min(static_cast<size_t>(characterLimit), kMaxInputCharacters)
                                          : kMaxInputCharacters;
  text_ = Utf8Truncate(value, limit);
  Refresh();
}

void InputField::Refresh() {
  textComponent->richText = false;  // what a person types is shown as typed
  // The caret is put into the shown text alone; text_ holds just what was typed.
  textComponent->text = focused_ ? text_ + "|" : text_;
  if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
}

void InputField::Focus() {
  if (!interactable || focused_) return;
  focused_ = true;
  scene().input().SetTextInputWanted(true);
  Refresh();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the bindings run, so a binding that calls EndEdit again returns at once and
  // onEndEdit is not repeated.
  focused_ = false;
  scene().input().SetTextInputWanted(false);
  scene().input().SetTextEditing(std::nullopt);
  Refresh();
  for (const Binding& b : onEndEdit) b.Invoke();
}

void InputField::Update() {
  if (!focused_) {
    Refresh();
    return;
  }
  Input& in = scene().input();
  // The order matters: the platform's whole text replaces the field's, then a backspace takes off
  // the last character, then typed text is added. With "ab", a backspace and a "c" in one frame
  // give "ac".
  std::string next = in.replacedTextThisFrame().value_or(text_);
  if (in.backspaceThisFrame()) next = Utf8DropLast(next);
  next += in.textThisFrame();
  if (next != text_) SetText(next);
  // Comes after the frame's text is taken in, so onEndEdit sees the last letters. Returning here
  // also keeps the field from being announced again below, which EndEdit has just withdrawn.
  if (in.GetKeyDown(SDLK_RETURN) || in.GetKeyDown(SDLK_KP_ENTER)) {
    EndEdit();
    return;
  }
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : kMaxInputCharacters;
  in.SetTextEditing(Input::TextEditing{rt ? rt->rect() : Rect{}, text_, limit});
  Refresh();
}

namespace {
// Below this speed a fling has stopped; a drag held still this long before its release flings nothing.
constexpr float kFlingStopSpeed = 20.f;
constexpr int64_t kStillBeforeReleaseUs = 100'000;
}  // namespace

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  // Pointer movement has y up and the content's position has y down, so y is turned round.
  Track({e.delta.x, -e.delta.y});
}
void ScrollView::OnDrag(const PointerEvent& e) { Track({e.delta.x, -e.delta.y}); }

void ScrollView::OnEndDrag(const PointerEvent& e) {
  Track({e.delta.x, -e.delta.y});
  dragging_ = false;
  // Track leaves lastMoveUs_ alone when nothing moved, so this is the time the finger has been
  // still.
  if (scene().time().realTimeUs() - lastMoveUs_ > kStillBeforeReleaseUs) velocity_ = {};
}

// The content follows the finger; the speed is how far it went over the frame's real time.
void ScrollView::Track(Vec2 moved) {
  // An event without movement, such as a release on the spot, must not wipe the speed of the last
  // real move, or no fling would follow.
  if (moved.x == 0.f && moved.y == 0.f) return;
  ScrollBy(moved);
  const float dt = scene().time().unscaledDeltaTime();
  // In design pixels a second: 10 pixels in a frame of 0.02 s make 500.
  if (dt > 0.f) velocity_ = moved * (1.f / dt);
  lastMoveUs_ = scene().time().realTimeUs();
}

void ScrollView::Update() {
  const float dt = scene().time().unscaledDeltaTime();
  if (!dragging_ && velocity_.length() > kFlingStopSpeed && dt > 0.f) {
    ScrollBy(velocity_ * dt);
    // The power of dt makes the slowing the same at any frame rate: with a deceleration of 0.25,
    // half the speed is left after 0.5 s, be it one step or many.
    velocity_ = velocity_ * std::pow(deceleration, dt);
  } else if (!dragging_) {
    velocity_ = {};
  }
  PlaceScrollbar();
}

void ScrollView::ScrollWheel(Vec2 notches) { ScrollBy({-notches.x * wheelStep, notches.y * wheelStep}); }

void ScrollView::PlaceScrollbar() {
  RectTransform* handle = scrollbar.get();
  const RectTransform* c = content.get();
  const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
  const GameObject* track = handle ? handle->gameObject().parent() : nullptr;
  const RectTransform* trackRect = track ? track->GetComponent<RectTransform>() : nullptr;
  if (!handle || !viewport || !trackRect) return;
  const float viewH = viewport->rect().h, contentH = c->rect().h, trackH = trackRect->rect().h;
  const bool scrolls = contentH > viewH && contentH > 0.f;
  handle->gameObject().SetActive(scrolls);
  if (!scrolls) return;
  // The handle is to the track as the view is to the content: a view of 200 over content of 800 on
  // a track of 200 gives 50. The floor of 24 keeps it visible for very long content.
  const float length = std::max(trackH * viewH / contentH, 24.f);
  // With both anchors on the track's top edge, sizeDelta.y is the handle's height itself and
  // anchoredPosition.y its distance from the top.
  handle->anchorMin = handle->anchorMax = handle->pivot = {0.5f, 0.f};
  handle->sizeDelta.y = length;
  // The handle's top travels over what the handle leaves free: on a track of 200 with a length of
  // 50, halfway is 75.
  handle->anchoredPosition.y = (trackH - length) * normalizedPosition();
}

void ScrollView::ScrollBy(Vec2 d) {
  RectTransform* c = content.get();
  const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
  if (!viewport) return;
  const Rect view = viewport->rect();
  Rect r = c->rect();
  // Content larger than the view scrolls between its two edges; smaller content stays put.
  if (vertical) {
    // The lowest y puts the content's bottom on the view's bottom: a view at 0 of height 200 with
    // content of 800 allows −600 to 0. For smaller content the min gives view.y, so the bounds
    // meet and stay in the order std::clamp needs.
    const float minY = std::min(view.y, view.y + view.h - r.h);
    const float newY = std::clamp(r.y + d.y, minY, view.y);
    // Adds the movement that the clamp left over, since anchoredPosition counts from the anchor
    // and not from the design's origin.
    c->anchoredPosition.y += newY - r.y;
  }
  if (horizontal) {
    r = c->rect();
    const float minX = std::min(view.x, view.x + view.w - r.w);
    const float newX = std::clamp(r.x + d.x, minX, view.x);
    c->anchoredPosition.x += newX - r.x;
  }
}

float ScrollView::normalizedPosition() const {
  const RectTransform* c = content.get();
  const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
  if (!viewport) return 0.f;
  const Rect view = viewport->rect(), r = c->rect();
  const float range = r.h - view.h;
  // 0 at the top and 1 at the bottom: content 600 taller than the view and moved up by 300 gives
  // 0.5. Content that fits gives 0, which also avoids dividing by zero.
  return range > 0.f ? std::clamp((view.y - r.y) / range, 0.f, 1.f) : 0.f;
}

void Joystick::OnPointerDown(const PointerEvent& e) { Follow(e.position); }

void Joystick::Follow(Vec2 p) {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || radius <= 0.f) return;
  const Vec2 d = (p - rt->rect().center()) / radius;
  Set(d.x, -d.y);  // design space has y down; the stick reports up as positive
}

void Joystick::Set(float h, float v) {
  Vec2 d{std::isnan(h) ? 0.f : h, std::isnan(v) ? 0.f : v};
  // Beyond the rim the direction is kept and the length becomes 1: (3, 4) turns into (0.6, 0.8).
  // Shorter pushes stay as they are.
  if (d.length() > 1.f) d = d.normalized();
  horizontal_ = d.x;
  vertical_ = d.y;
  if (RectTransform* hr = handle.get()) hr->anchoredPosition = Vec2{d.x, -d.y} * radius;
}

void PanelSwitch::Operations(OperationTable<PanelSwitch>& ops) {
  ops.Add("Show", &PanelSwitch::Show);
  ops.Add("Hide", &PanelSwitch::Hide);
  ops.Add("Toggle", &PanelSwitch::Toggle);
}

void PanelSwitch::Show() { target->SetActive(true); }
void PanelSwitch::Hide() { target->SetActive(false); }
void PanelSwitch::Toggle() { target->SetActive(!target->activeSelf()); }

void EscapeCloses::Update() {
  const Input& in = scene().input();
  if (!in.GetKeyDown(SDLK_ESCAPE) && !in.GetKeyDown(SDLK_AC_BACK)) return;
  // Only the panel drawn on top answers: the last open one in scene order. The key counts once a
  // frame, so closing it does not close the one beneath in the same frame.
  const std::vector<EscapeCloses*> open = scene().FindObjectsOfType<EscapeCloses>();
  if (open.empty() || open.back() != this || handledFrame_ == scene().time().frameCount()) return;
  // Marks all the open ones and not just this: the panel beneath may update later in this frame,
  // when it has become the last.
  for (EscapeCloses* e : open) e->handledFrame_ = scene().time().frameCount();
  // Closing the object is the default; bindings, where there are some, take its place.
  if (onEscape.empty()) gameObject().SetActive(false);
  for (const Binding& b : onEscape) b.Invoke();
}

// ---- Pointer events --------------------------------------------------------------------------

namespace {

bool TakesPointer(const GameObject& o) {
  // An image that is a raycast target stops the pointer even with no handler of its own, so a
  // panel's background covers what lies behind it.
  if (const Image* img = o.GetComponent<Image>(); img && img->raycastTarget) return true;
  return o.GetComponent<Button>() || o.GetComponent<InputField>() || o.GetComponent<ScrollView>() ||
         o.GetComponent<DragArea>() || o.GetComponent<Joystick>();
}

// The nearest object from `o` upwards that answers a press, so touching a label inside a button
// finds the button. A scroll view is not among them.
GameObject* PressHandler(GameObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<Button>() || o->GetComponent<InputField>() || o->GetComponent<Joystick>() ||
        o->GetComponent<DragArea>())
      return o;
  return nullptr;
}

// Looked up apart from the press: for a button in a list, the button takes the press and the
// scroll view the drag.
GameObject* DragHandler(GameObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<DragArea>() || o->GetComponent<ScrollView>() || o->GetComponent<Joystick>()) return o;
  return nullptr;
}

float DragThreshold(const GameObject& o) {
  // Zero lets the first move start the drag, as the distance is compared with >=.
  if (o.GetComponent<Joystick>()) return 0.f;
  if (const DragArea* d = o.GetComponent<DragArea>()) return d->threshold;
  return 8.f;
}

template <class Fn>
void Send(GameObject* o, Fn&& fn) {
  // Asked at each event, since the object may have been hidden or destroyed after the press began.
  if (!o || o->destroyed() || !o->activeInHierarchy()) return;
  o->ForEachComponent([&](Component& c) {
    if (c.enabled && c.started()) fn(c);
  });
}

}  // namespace

// Design space has y down; a pointer's movement is reported with y up.
Vec2 Movement(Vec2 from, Vec2 to) { return {to.x - from.x, from.y - to.y}; }

GameObject* PointerDispatcher::HitTest(Scene& scene, Vec2 p) {
  const std::vector<UiNode> nodes = LayoutUi(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->clip.Contains(p) && it->rect.Contains(p) && TakesPointer(*it->object)) return it->object;
  return nullptr;
}

void PointerDispatcher::Dispatch(Scene& scene, const std::vector<Input::QueuedPointer>& events) {
  for (const Input::QueuedPointer& e : events) {
    if (e.action == Input::PointerAction::Down) {
      Down(scene, e.pointer, e.position);
      continue;
    }
    const auto it = presses_.find(e.pointer);
    if (it == presses_.end()) continue;  // a pointer that is not down
    if (e.action == Input::PointerAction::Move) {
      Move(it->second, e.position);
    } else {
      Press press = std::move(it->second);
      // The press leaves the map before Up runs any bindings, which so find it already over.
      presses_.erase(it);
      Up(scene, press, e.position);
    }
  }
}

void PointerDispatcher::Down(Scene& scene, PointerId id, Vec2 at) {
  // A pointer that went down again without coming up (its release was lost) lets go first.
  if (const auto it = presses_.find(id); it != presses_.end()) {
    Press lost = std::move(it->second);
    presses_.erase(it);
    Up(scene, lost, lost.last);
  }
  // Comes after a lost press is let go, since its handlers may have changed what lies here.
  GameObject* hit = HitTest(scene, at);
  for (InputField* f : scene.FindObjectsOfType<InputField>())
    if (f->focused() && &f->gameObject() != PressHandler(hit)) f->EndEdit();
  Press& press = presses_[id] = Press{PressHandler(hit), DragHandler(hit), at, at, false};
  Send(press.pressed.get(), [&](Component& c) { c.OnPointerDown({at, {}, at}); });
}

void PointerDispatcher::Move(Press& press, Vec2 at) {
  GameObject* drag = press.dragging.get();
  if (drag && !press.dragStarted && (at - press.pressAt).length() >= DragThreshold(*drag)) {
    press.dragStarted = true;
    // The first step reports all the way from the press, so the distance held back by the
    // threshold is not lost: a move of 10 pixels against a threshold of 8 starts with 10.
    Send(drag, [&](Component& c) { c.OnBeginDrag({at, Movement(press.pressAt, at), press.pressAt}); });
  } else if (drag && press.dragStarted) {
    Send(drag, [&](Component& c) { c.OnDrag({at, Movement(press.last, at), press.pressAt}); });
  }
  // Kept up before a drag starts as well, since Up measures its last movement from here.
  press.last = at;
}

void PointerDispatcher::Up(Scene& scene, Press& press, Vec2 at) {
  const PointerEvent ev{at, Movement(press.last, at), press.pressAt};
  if (press.dragStarted) Send(press.dragging.get(), [&](Component& c) { c.OnEndDrag(ev); });
  GameObject* pressed = press.pressed.get();
  Send(pressed, [&](Component& c) { c.OnPointerUp(ev); });
  // A click needs the release over the object that took the press, and no drag since: scrolling a
  // list by one of its buttons does not click it. The hit test is made after OnPointerUp, so it
  // sees what the handlers changed.
  if (pressed && !press.dragStarted && PressHandler(HitTest(scene, at)) == pressed) {
    if (auto* b = pressed->GetComponent<Button>()) b->Click();
    if (auto* f = pressed->GetComponent<InputField>()) f->Focus();
  }
}

}  // namespace meme
