// A menu frame with the hero collection open (149 cards, their pictures and labels): the frame's
// own work, and the same with drawing into a software renderer (the slowest way to draw), standing
// still and while the list scrolls. The counters say how many copies a frame hands to SDL and how
// much the picture textures hold.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "ui/ui.h"
#include "software_drawing.h"

namespace {

struct OpenCollection {
  OpenCollection() {
    meme::bench::LoadSceneOrStop(game.engine(), "menu");
    game.engine().Frame(1.0 / 60.0);
    // The first start's welcome would lie over the collection and hide most of it.
    if (meme::GameObject* welcome = game.engine().scene()->FindPath("/Canvas/Welcome"))
      welcome->SetActive(false);
    game.engine().scene()->FindPath("/Canvas/CollectionPanel")->SetActive(true);
    game.engine().Frame(1.0 / 60.0);
  }
  meme::bench::HeadlessGame game{"meme-menu-bench"};
};

void MenuFrame(benchmark::State& state) {
  OpenCollection menu;
  for (auto _ : state) menu.game.engine().Frame(1.0 / 60.0);
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

void MenuFrameDrawn(benchmark::State& state) {
  OpenCollection menu;
  meme::Engine& engine = menu.game.engine();
  meme::bench::SoftwareDrawing drawing(engine);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0, drawing.drawer());  // warm up
  auto* list = engine.scene()->FindObjectOfType<meme::ScrollView>();
  const bool scrolling = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    // Down the list and back up again, a screen every second.
    if (scrolling && list) list->ScrollBy({0.f, ++frame % 240 < 120 ? -8.f : 8.f});
    engine.Frame(1.0 / 60.0, drawing.drawer());
  }
  state.counters["copies"] = drawing.renderer().lastFrameCopies();
  state.counters["textureKB"] = static_cast<double>(drawing.renderer().textureBytes() / 1024);
}
BENCHMARK(MenuFrameDrawn)->ArgName("scrolling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
