// Input of one frame in design coordinates (1280×720, y down): the pointers (each finger on its
// own, and the mouse, which acts as a finger), keys and typed text. The window or the driver feeds
// it; the engine hands pointer events to the scene's widgets at the start of the frame.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/math.h"

namespace meme {

// Which pointer an event is of: the mouse, or one finger for as long as it touches.
using PointerId = int64_t;
inline constexpr PointerId kMousePointer = 0;

struct PointerEvent {
  Vec2 position;  // where the pointer is now
  // Movement since the previous event (for a drag's start: since the press), x right and y up, as
  // a swipe reads it, in design pixels.
  Vec2 delta;
  Vec2 pressPosition;  // where it went down
};

class Input {
 public:
  enum class PointerAction { Down, Move, Up };
  struct QueuedPointer {
    PointerAction action;
    Vec2 position;
    PointerId pointer = kMousePointer;
  };

  // Fed by the platform between frames.
  void PointerDown(Vec2 p, PointerId id = kMousePointer) { pointer_.push_back({PointerAction::Down, p, id}); }
  void PointerMove(Vec2 p, PointerId id = kMousePointer) { pointer_.push_back({PointerAction::Move, p, id}); }
  void PointerUp(Vec2 p, PointerId id = kMousePointer) { pointer_.push_back({PointerAction::Up, p, id}); }
  void KeyDown(SDL_Keycode key);
  void KeyUp(SDL_Keycode key);
  void Text(const std::string& utf8) { text_ += utf8; }
  void FocusLost() { focusLost_ = true; }

  // Read by components during the frame.
  bool GetKey(SDL_Keycode key) const { return held_.count(key) > 0; }
  bool GetKeyDown(SDL_Keycode key) const { return pressedThisFrame_.count(key) > 0; }
  // True in the frame after the window lost focus or the app went to the background.
  bool focusLostThisFrame() const { return focusLostThisFrame_; }
  const std::string& textThisFrame() const { return textThisFrame_; }
  bool backspaceThisFrame() const { return GetKeyDown(SDLK_BACKSPACE); }

  // A focused text field asks the platform to open its text input (the on-screen keyboard).
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool textInputWanted() const { return textInputWanted_; }

  // The field being edited, as the focused one says each frame: where it is (design pixels), what
  // it holds and how many characters it takes. A platform whose keyboard needs a text element of its
  // own (a phone's browser) lays one over it, and hands back the element's whole text.
  struct TextEditing {
    Rect box;
    std::string text;
    size_t limit = 0;
  };
  void SetTextEditing(std::optional<TextEditing> editing) { editing_ = std::move(editing); }
  const std::optional<TextEditing>& textEditing() const { return editing_; }
  // The edited field's whole text, as the platform's own element holds it now (fed between frames).
  void ReplaceEditedText(const std::string& utf8) { replaced_ = utf8; }
  const std::optional<std::string>& replacedTextThisFrame() const { return replacedThisFrame_; }

  // Called by the engine at the start of a frame: what was fed becomes this frame's input.
  std::vector<QueuedPointer> BeginFrame();

 private:
  std::vector<QueuedPointer> pointer_;
  std::set<SDL_Keycode> held_;
  std::set<SDL_Keycode> pressed_;
  std::set<SDL_Keycode> pressedThisFrame_;
  std::string text_;
  std::string textThisFrame_;
  std::optional<TextEditing> editing_;
  std::optional<std::string> replaced_;
  std::optional<std::string> replacedThisFrame_;
  bool textInputWanted_ = false;
  bool focusLost_ = false;
  bool focusLostThisFrame_ = false;
};

}  // namespace meme
