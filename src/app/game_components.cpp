/*
 * Tells the engine what the game is made of, in two separate steps. RegisterGameComponents fills a
 * ComponentRegistry with component types, one Add call for each, and passes the same registry on
 * for the shooter's types. RegisterGameContent takes the hero catalog belonging to an engine and
 * adds the heroes' pictures to that engine's picture library. The first step touches nothing but
 * the registry, while the second can find its data missing, in which case it logs the reason and
 * adds nothing. The long include list is there because every type named in an Add call must be
 * declared.
 */
#include "app/game_components.h"

#include "app/showcase.h"

#include "engine/engine.h"
#include "flow/animator_follows_motion.h"
#include "flow/covered_by.h"
#include "flow/loading_screens.h"
#include "flow/new_record_banner.h"
#include "flow/resume_countdown.h"
#include "flyer/flyer_controls.h"
#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "flyer/score_l2.h"
#include "flyer/sound_effector_l2.h"
#include "flyer/world_l2.h"
#include "menu/box_manager.h"
#include "menu/collection_builder.h"
#include "menu/collection_filter.h"
#include "menu/collection_statistics.h"
#include "menu/hero_catalog.h"
#include "menu/menu_views.h"
#include "menu/open_box.h"
#include "menu/pass/pass_badge.h"
#include "menu/pass/season_awards_builder.h"
#include "menu/pass/season_pass.h"
#include "menu/profile/ava_and_name.h"
#include "menu/profile/friends.h"
#include "menu/rewards/ads_timer.h"
#include "menu/rewards/advertising_stub_timer.h"
#include "menu/rewards/gift_crystals.h"
#include "menu/rewards/install_ads_game.h"
#include "menu/rewards/promocodes.h"
#include "menu/rewards/rew_ad_controller.h"
#include "menu/settings_controls.h"
#include "menu/sound_effector.h"
#include "menu/timed_popup.h"
#include "runner/bullets.h"
#include "runner/enemies.h"
#include "runner/enemy_guns.h"
#include "runner/gun.h"
#include "runner/let.h"
#include "runner/movers.h"
#include "runner/patrols.h"
#include "runner/play_field.h"
#include "runner/player.h"
#include "runner/runner_controls.h"
#include "runner/runner_main.h"
#include "runner/score.h"
#include "runner/sound_effector_runner.h"
#include "runner/spawners.h"
#include "runner/ui_swipe.h"
#include "shooter/shooter_components.h"

namespace meme {

// Add receives the type alone, with no name or factory beside it, so whatever the registry keeps
// has to come from the type itself. A new component that scene files name needs its header
// included above and a line here, or a place in RegisterShooterComponents. The groups only help
// the reader.
void RegisterGameComponents(ComponentRegistry& r) {
  r.Add<Spinner>();
  r.Add<ContactCounter>();
  r.Add<ShowcaseController>();
  r.Add<BoxManager>();
  r.Add<OpenBox>();
  r.Add<SoundEffector>();
  r.Add<PopupMessage>();
  r.Add<PassBadge>();
  r.Add<UpdatingCountersDroppedHeroes>();
  r.Add<StatisticsTracking>();
  r.Add<ManagedRandom>();
  r.Add<LockBadge>();
  r.Add<BoxOdds>();
  r.Add<CollectionBuilder>();
  r.Add<CollectionFilter>();
  r.Add<LockedHeroInfo>();
  r.Add<KorvoPass>();
  r.Add<KorvoPassSeason2>();
  r.Add<KorvoPassSeason3>();
  r.Add<SeasonAwardsBuilder>();
  r.Add<AwardCaption>();
  r.Add<SameSprite>();
  r.Add<StoreNumber>();
  r.Add<StoreGainNote>();
  r.Add<ActiveHeroMark>();
  r.Add<PriceTag>();
  r.Add<ReloadScene>();
  r.Add<NewRecordBanner>();
  r.Add<CoveredBy>();
  r.Add<AnimatorFollowsMotion>();
  r.Add<ShowForSeconds>();
  r.Add<AvaAndName>();
  r.Add<FirebaseController>();
  r.Add<FriendPanel>();
  // Crystal sources
  r.Add<GiftCrystals>();
  r.Add<AdsTimer>();
  r.Add<AdvertisingStubTimer>();
  r.Add<RewAdController>();
  r.Add<InstallAdsGame>();
  r.Add<Promocodes>();
  r.Add<SoundSettings>();
  r.Add<LanguageSwitch>();
  // Scene flow
  r.Add<ResumeCountdown>();
  r.Add<Main>();
  r.Add<LoadingScreen>();
  r.Add<LoadingScreenInMenu>();
  r.Add<LoadingScreenInMenuL2>();
  r.Add<LoadingScreenInMenuL3>();
  // Runner
  r.Add<Player>();
  r.Add<UISwipe>();
  r.Add<SoundEffectorRunner>();
  r.Add<RunnerKeyboard>();
  r.Add<CrouchPose>();
  r.Add<SpawnLet>();
  r.Add<SpawnVentilation>();
  r.Add<SpawnerToFon>();
  r.Add<SpawnCoins>();
  r.Add<SpawnEnemy>();
  r.Add<SpawnEnemyT2>();
  r.Add<SpawnEnemyPropeller>();
  r.Add<SpawnToFon>();
  r.Add<SpawnText>();
  r.Add<MoveCoin>();
  r.Add<MoveEnemyT2>();
  r.Add<MoveLet>();
  r.Add<MoveVentilation>();
  r.Add<MoveFon>();
  r.Add<Paralax>();
  r.Add<Let>();
  r.Add<Score>();
  r.Add<Gun>();
  r.Add<Bullet>();
  r.Add<CoinBullet>();
  r.Add<Enemy>();
  r.Add<EnemyT2>();
  r.Add<EnemyPropeller>();
  r.Add<DestroyEnemyDeathSound>();
  r.Add<GunEnemy>();
  r.Add<GunEnemyPropeller>();
  r.Add<RemoveOffPlayField>();
  r.Add<AirPatrolT2>();
  r.Add<AdvancedAirPatrol>();
  // Flyer
  r.Add<MainL2>();
  r.Add<PlayerL2>();
  r.Add<LetSpawnerL2>();
  r.Add<LetMoveL2>();
  r.Add<ParallaxL2>();
  r.Add<ScoreL2>();
  r.Add<SoundEffectorL2>();
  r.Add<FlyerKeyboard>();
  r.Add<HoverUntilFirstFlap>();
  r.Add<TiltWithClimb>();
  r.Add<CrashPuff>();
  // The shooter keeps its own list, so its components are added there and not in this function.
  RegisterShooterComponents(r);
}

// Nothing is returned, so a caller cannot tell from the call whether the pictures were added; the
// log is the only sign given here.
void RegisterGameContent(Engine& engine) {
  const HeroCatalog& catalog = HeroCatalogOf(engine);
  // A catalog without heroes carries the reason in `error`. Returning at this point keeps the
  // missing roster from reaching AddHeroPictures, and the program carries on without the heroes'
  // pictures.
  if (!catalog.heroes) {
    engine.log().Line(catalog.error);
    return;
  }
  // The pictures go into the library of the same engine the catalog was asked for, so each engine
  // has to be given its content by its own call.
  AddHeroPictures(engine.pictures(), catalog.heroes);
}

}  // namespace meme
