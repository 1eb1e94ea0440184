// Runs a scene drawn into a real window for a while and quits, for a heap profiler to watch
// (scripts/heap_peaks.sh): "menu" opens the hero collection and scrolls it from end to end,
// "runner" plays the runner for ten seconds, "flyer" flies the flyer's hero through its gaps for ten
// seconds (the attentive scripted player, tools/flyer_players.h), "shooter" runs the arena in circles
// for ten seconds (its gun firing all the while), "window" draws nothing (what the window and the
// graphics driver hold by themselves). Needs a display (xvfb-run -a gives one).
#include <SDL.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "headless_game.h"
#include "render/renderer.h"
#include "tools/flyer_players.h"
#include "ui/ui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Scroll(meme::Scene& scene, int frame) {
  auto* list = scene.FindObjectOfType<meme::ScrollView>();
  if (!list) return;
  // Down to the far end in two seconds, then back up.
  list->ScrollBy({0.f, frame % 240 < 120 ? -80.f : 80.f});
}

}  // namespace

// Steers the arena's stick round a circle every four seconds.
void RunInCircles(meme::Scene& scene, int frame) {
  if (auto* stick = scene.FindObjectOfType<meme::Joystick>(true)) {
    const float turn = static_cast<float>(frame) * 1.5f * meme::kDegToRad;
    stick->Set(std::cos(turn), std::sin(turn));
  }
}

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "menu";
  if (scene != "menu" && scene != "runner" && scene != "flyer" && scene != "shooter" && scene != "window") {
    std::fprintf(stderr, "usage: drawn_heap menu|runner|flyer|shooter|window\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 3;
  }
  // The window and renderer the game itself opens.
  SDL_Window* window =
      SDL_CreateWindow("Meme Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* sdl =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 3;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  std::printf("drawing with %s\n", info.name);
  if (scene == "window") {
    for (int frame = 0; frame < 600; ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      SDL_RenderPresent(sdl);
    }
  } else {
    meme::bench::HeadlessGame game("meme-drawn-heap");
    meme::Engine& engine = game.engine();
    meme::Renderer renderer(sdl, engine.pictures(), engine.assets().fonts, engine.log());
    const auto draw = [&](meme::Scene& s) { renderer.Draw(s); };
    std::string error;
    if (!engine.LoadSceneNow(scene, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    // The flyer's hero waits for a press; the player must watch it from the first frame on.
    std::unique_ptr<meme::players::FlyerPlayer> flyer;
    if (scene == "flyer")
      flyer = std::make_unique<meme::players::FlyerPlayer>(engine, meme::players::kAttentiveFlyer, 1);
    const auto frame = [&] {
      if (flyer)
        flyer->Frame(draw);
      else
        engine.Frame(kFrame, draw);
      SDL_RenderPresent(sdl);  // as the game does after every frame drawn
    };
    frame();
    if (scene == "menu") {
      // The first start's welcome would lie over the collection and hide most of it.
      if (meme::GameObject* welcome = engine.scene()->FindPath("/Canvas/Welcome")) welcome->SetActive(false);
      if (meme::GameObject* panel = engine.scene()->FindPath("/Canvas/CollectionPanel"))
        panel->SetActive(true);
    }
    for (int i = 0; i < 600; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      if (scene == "menu") Scroll(*engine.scene(), i);
      if (scene == "shooter") RunInCircles(*engine.scene(), i);
      frame();
    }
    std::printf("picture textures at the end: %zu, %zu KB; changes of texture, blending or clip in the last frame: %d\n",
                renderer.textureCount(), renderer.textureBytes() / 1024, renderer.lastFrameChanges());
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %ld MB\n", usage.ru_maxrss / 1024);
  return 0;
}
