#include "menu/rewards/install_ads_game.h"

#include <string_view>

#include "engine/engine.h"

namespace meme {

namespace {
// The build settings that hold the three store addresses, for buttons 1 to 3.
constexpr std::string_view kStorePages[] = {"storeGame1Url", "storeGame2Url", "storeDeveloperUrl"};
}  // namespace

void InstallAdsGame::Operations(OperationTable<InstallAdsGame>& ops) {
  ops.Add("InstallGame", &InstallAdsGame::InstallGame);
}

void InstallAdsGame::InstallGame(int32_t num) {
  if (num < 1 || num > 3) return;
  Engine& engine = scene().engine();
  engine.OpenUrl(engine.Setting(kStorePages[num - 1]));
}

}  // namespace meme
