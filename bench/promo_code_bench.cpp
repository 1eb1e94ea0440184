// What a wrong promo code costs with the build's own list: the one derivation that checks a typed
// code against all 13 entries, and, in the menu, the whole press until the popup shows, with the
// check on a worker thread as in a window and frames at 60 per second. A miss should answer within
// 150 ms on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "headless_game.h"
#include "engine/scene_loader.h"
#include "menu/rewards/promocodes.h"
#include "services/secrets.h"

namespace {

constexpr const char* kWrongCode = "nekod";

void PromoCodeDerivation(benchmark::State& state) {
  std::string error;
  const meme::Settings settings =
      meme::Settings::Read(meme::AssetPaths::Locate(MEME_ARCADE_EXE).settingsFile, error);
  const meme::SecretList& codes = settings.promoCodes();
  if (codes.empty()) state.SkipWithError(("the build's promo codes do not load: " + error).c_str());
  for (auto _ : state) benchmark::DoNotOptimize(codes.Find(kWrongCode));
  state.counters["memoryMiB"] = codes.cost().memoryKiB / 1024.0;
  state.counters["passes"] = codes.cost().passes;
}
BENCHMARK(PromoCodeDerivation)->Unit(benchmark::kMillisecond)->UseRealTime();

void PromoCodeMissInTheMenu(benchmark::State& state) {
  meme::bench::HeadlessGame game("meme-promo-bench");
  meme::Engine& engine = game.engine();
  engine.SetThreadedLoading(true);
  meme::bench::LoadSceneOrStop(engine, "menu");
  engine.Frame(1.0 / 60.0);
  auto* promo = engine.scene()->FindObjectOfType<meme::Promocodes>();
  promo->inputFieldPromocod->SetText(kWrongCode);
  const auto frame = std::chrono::microseconds(16667);
  for (auto _ : state) {
    promo->PromoCodeActivation();
    for (auto next = std::chrono::steady_clock::now(); !promo->panelPopupText->activeSelf();) {
      next += frame;
      std::this_thread::sleep_until(next);
      engine.Frame(1.0 / 60.0);
    }
    state.PauseTiming();
    while (promo->panelPopupText->activeSelf()) engine.Frame(0.1);  // the popup closes after 1 s
    state.ResumeTiming();
  }
}
BENCHMARK(PromoCodeMissInTheMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
