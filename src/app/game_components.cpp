#include "app/game_components.h"

#include "app/showcase.h"

#include "platform/asset_file.h"
#include "platform/engine.h"
#include "menu/box_manager.h"
#include "menu/hero_catalog.h"
#include "menu/collection_statistics.h"
#include "menu/menu_views.h"
#include "menu/open_box.h"
#include "menu/sound_effector.h"

namespace meme {

void RegisterGameComponents(ComponentRegistry& r) {
  r.Add<Spinner>();
  r.Add<ContactCounter>();
  r.Add<ShowcaseController>();
  r.Add<BoxManager>();
  r.Add<OpenBox>();
  r.Add<SoundEffector>();
  r.Add<UpdatingCountersDroppedHeroes>();
  r.Add<StatisticsTracking>();
  r.Add<ManagedRandom>();
  r.Add<LockBadge>();
  r.Add<BoxOdds>();
}

void RegisterGameContent(Engine& engine) {
  std::string error = "heroes.json cannot be read";
  const auto text = ReadAssetFile(engine.assets().root / "heroes.json");
  auto heroes = text ? ParseHeroCatalog(*text, error) : std::nullopt;
  if (!heroes) {
    engine.log().Line(error);
    return;
  }
  AddHeroPictures(engine.pictures(), std::make_shared<const std::vector<HeroEntry>>(std::move(*heroes)));
}

}  // namespace meme
