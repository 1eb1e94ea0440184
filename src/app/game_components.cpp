#include "app/game_components.h"

#include "app/showcase.h"

#include <fstream>
#include <sstream>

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
  std::ifstream in(engine.assets().root / "heroes.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto heroes = ParseHeroCatalog(text.str(), error);
  if (!heroes) {
    engine.log().Line(error);
    return;
  }
  AddHeroPictures(engine.pictures(), std::make_shared<const std::vector<HeroEntry>>(std::move(*heroes)));
}

}  // namespace meme
