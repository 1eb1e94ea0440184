// The game in a browser page. The page (web/page.js) has loaded the saved progress from IndexedDB
// into the pref folder before main() runs; main() opens the canvas, builds the game and hands the
// frame loop to the browser, which calls Tick once per animation frame. Scene loads run inside
// frames: there are no threads here.
#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "app/web_secret_search.h"
#include "app/web_ui_sizes.h"
#include "render/png_file.h"
#include "render/renderer.h"
#include "ui/ui.h"

namespace meme {
namespace {

struct WebGame {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Game> game;
  std::unique_ptr<Renderer> renderer;
  Uint64 last = 0;
  bool drewFirstFrame = false;
  std::string scene;  // the scene the page was last told of
  std::optional<Rect> textElement;  // where the page's text element lies, while a field is edited
};

WebGame* web = nullptr;

// Fingers come in 0..1 of the canvas; each is a pointer of its own, apart from the mouse's.
void FeedFinger(const SDL_TouchFingerEvent& f, Engine& engine, const Renderer& renderer, int pixelsW,
                int pixelsH) {
  const Vec2 at =
      renderer.WindowToDesign({f.x * static_cast<float>(pixelsW), f.y * static_cast<float>(pixelsH)});
  const PointerId id = kMousePointer + 1 + static_cast<PointerId>(f.fingerId);
  Input& in = engine.input();
  switch (f.type) {
    case SDL_FINGERDOWN:
      in.PointerDown(at, id);
      break;
    case SDL_FINGERMOTION:
      in.PointerMove(at, id);
      break;
    case SDL_FINGERUP:
      in.PointerUp(at, id);
      break;
    default:
      break;
  }
}

void FeedEvents(WebGame& w) {
  Engine& engine = w.game->engine();
  const float pixelsPerPoint = PixelsPerPoint(w.window, w.sdl);
  int pixelsW = 0, pixelsH = 0;
  SDL_GetRendererOutputSize(w.sdl, &pixelsW, &pixelsH);
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        FeedFinger(e.tfinger, engine, *w.renderer, pixelsW, pixelsH);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) FeedEvent(e, engine, *w.renderer, pixelsPerPoint, quit);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) FeedEvent(e, engine, *w.renderer, pixelsPerPoint, quit);
        break;
      default:
        FeedEvent(e, engine, *w.renderer, pixelsPerPoint, quit);  // keys, text, wheel, focus
        break;
    }
  }
  if (engine.input().textInputWanted() != static_cast<bool>(SDL_IsTextInputActive())) {
    if (engine.input().textInputWanted())
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

EM_JS(void, ShowTextElement, (float x, float y, float w, float h, const char* text, int limit), {
  if (Module.memeTextElement) Module.memeTextElement.show(x, y, w, h, UTF8ToString(text), limit);
});
EM_JS(void, HideTextElement, (), {
  if (Module.memeTextElement) Module.memeTextElement.hide();
});

// A phone opens its keyboard only for a text element of the page: while a field is edited one lies
// over it (web/page.js), and what is typed there, composed letters included, comes back whole.
void TellTextEditing(WebGame& w) {
  const std::optional<Input::TextEditing>& editing = w.game->engine().input().textEditing();
  if (!editing) {
    if (w.textElement) HideTextElement();
    w.textElement.reset();
    return;
  }
  const Rect& b = editing->box;
  if (w.textElement && w.textElement->x == b.x && w.textElement->y == b.y && w.textElement->w == b.w &&
      w.textElement->h == b.h)
    return;
  w.textElement = b;
  ShowTextElement(b.x, b.y, b.w, b.h, editing->text.c_str(), static_cast<int>(editing->limit));
}

EM_JS(void, SceneShown, (const char* name), {
  if (Module.memeSceneShown) Module.memeSceneShown(UTF8ToString(name));
});

// The page keeps the screen awake while a game is played, not in the menu: it hears of every scene.
void TellScene(WebGame& w) {
  const Scene* scene = w.game->engine().scene();
  const std::string name = scene ? scene->name() : "";
  if (name == w.scene) return;
  w.scene = name;
  SceneShown(name.c_str());
}

void Tick() {
  WebGame& w = *web;
  FeedEvents(w);
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - w.last) / static_cast<double>(SDL_GetPerformanceFrequency());
  w.last = now;
  PlayFrame(w.game->engine(), *w.renderer, w.sdl, dt);
  TellTextEditing(w);
  if (!w.drewFirstFrame) {
    w.drewFirstFrame = true;
    EM_ASM(if (Module.memeFirstFrame) Module.memeFirstFrame(););
  }
  TellScene(w);
}

// A step of the start, as a performance mark of the page (web/page.js), which the measuring times.
EM_JS(void, MarkStart, (const char* step), {
  if (Module.memeMark) Module.memeMark(UTF8ToString(step));
});

// A phone or a tablet: the page's main pointer is a finger.
EM_JS(bool, PageTakesFingers, (), {
  return !!(window.matchMedia && matchMedia('(pointer: coarse)').matches);
});

int Start() {
  MarkStart("main");
  // The page's own touch handling feeds the pointer; SDL's mouse copies of touches would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "The canvas could not be opened: " << SDL_GetError() << "\n";
    return 3;
  }
  web = new WebGame;
  // The canvas's size comes from the page's style: SDL follows it at the device's pixel ratio.
  web->window = SDL_CreateWindow("Meme Arcade", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (web->window) web->sdl = SDL_CreateRenderer(web->window, -1, SDL_RENDERER_ACCELERATED);
  if (!web->sdl) {
    std::cerr << "The canvas could not be drawn on: " << SDL_GetError() << "\n";
    return 3;
  }
  MarkStart("canvas");
  AppOptions options;  // the progress store lives in the pref folder, which the page keeps in IndexedDB
  options.threads = false;
  options.touch = PageTakesFingers();  // the screens laid out for fingers
  if (!SettingsRun(options, "/meme-arcade", true)) return 5;
  web->game = std::make_unique<Game>(options, "/meme-arcade");
  MarkStart("game");
  Engine& engine = web->game->engine();
  engine.SetSecretSearch(&PageSecretSearch());
  LoadPngSupport(web->game->log());
  web->renderer =
      std::make_unique<Renderer>(web->sdl, engine.pictures(), engine.assets().fonts, web->game->log());
  std::string error;
  if (!engine.LoadSceneNow(web->game->startScene(options), &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  MarkStart("scene");
  web->last = SDL_GetPerformanceCounter();
  emscripten_set_main_loop(Tick, 0, false);
  return 0;
}

// The texts the page's functions return live until the next call.
const char* Keep(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace
}  // namespace meme

extern "C" {

// Reads a value as the automation driver's `get` does ("store coins", "scene", "/Canvas/Coins/Value.text")
// and returns its JSON line, or the driver's message.
EMSCRIPTEN_KEEPALIVE const char* meme_web_get(const char* expr) {
  if (!meme::web || !meme::web->game || !expr) return "";
  std::ostringstream out, err;
  meme::RunDriverText(*meme::web->game, std::string("get ") + expr, "page", out, err);
  return meme::Keep(out.str().empty() ? err.str() : out.str());
}

// The centre of a scene object's rectangle in design pixels ("x y"), or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* meme_web_centre(const char* path) {
  if (!meme::web || !meme::web->game || !path) return "";
  meme::Scene* scene = meme::web->game->engine().scene();
  meme::GameObject* o = scene ? scene->FindPath(path) : nullptr;
  const meme::RectTransform* rt = o ? o->GetComponent<meme::RectTransform>() : nullptr;
  if (!rt) return "";
  const meme::Vec2 c = rt->rect().center();
  return meme::Keep(std::to_string(c.x) + " " + std::to_string(c.y));
}

// The whole text of the page's text element (`confirm`: Enter, the edit ends): the edited field
// takes it in the next frame.
EMSCRIPTEN_KEEPALIVE void meme_web_text(const char* utf8, int confirm) {
  if (!meme::web || !meme::web->game || !utf8) return;
  meme::Input& in = meme::web->game->engine().input();
  in.ReplaceEditedText(utf8);
  if (!confirm) return;
  in.KeyDown(SDLK_RETURN);
  in.KeyUp(SDLK_RETURN);
}

// The text field a tap at this design point would edit: "x y w h limit text" of its rectangle, its
// length limit and its text, or "" when the tap lands on none. The page asks in its touchend, the
// one moment a phone lets it open its keyboard, before the game itself has seen the tap.
EMSCRIPTEN_KEEPALIVE const char* meme_web_field_at(float x, float y) {
  if (!meme::web || !meme::web->game) return "";
  meme::Scene* scene = meme::web->game->engine().scene();
  meme::GameObject* hit = scene ? meme::PointerDispatcher::HitTest(*scene, {x, y}) : nullptr;
  for (; hit && !hit->GetComponent<meme::InputField>(); hit = hit->parent()) {
  }
  const meme::InputField* field = hit ? hit->GetComponent<meme::InputField>() : nullptr;
  const meme::RectTransform* rt = hit ? hit->GetComponent<meme::RectTransform>() : nullptr;
  if (!field || !rt || !field->interactable) return "";
  const meme::Rect r = rt->rect();
  const size_t limit = field->characterLimit > 0 ? static_cast<size_t>(field->characterLimit)
                                                 : meme::InputField::kMaxInputCharacters;
  std::ostringstream out;
  out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' ' << limit << ' ' << field->text();
  return meme::Keep(out.str());
}

// The page was hidden: the run pauses as when the window loses focus. A hidden page gets no frames,
// so the game handles it in a frame of its own, in which no time passes.
EMSCRIPTEN_KEEPALIVE void meme_web_focus_lost() {
  if (!meme::web || !meme::web->game) return;
  meme::Engine& engine = meme::web->game->engine();
  engine.input().FocusLost();
  engine.Frame(0.0);
}

// The controls and labels on the screen now and their sizes (web_ui_sizes.h), as JSON.
EMSCRIPTEN_KEEPALIVE const char* meme_web_ui_sizes() {
  if (!meme::web || !meme::web->game || !meme::web->game->engine().scene()) return "";
  return meme::Keep(meme::UiSizesJson(*meme::web->game->engine().scene(), *meme::web->renderer));
}

}  // extern "C"

int main() { return meme::Start(); }
