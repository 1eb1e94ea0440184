// The engine: owns the frame clock, the services, the libraries of pictures and sounds, and the
// active scene; runs frames in the fixed order every component relies on:
//
//   input → advertising events → Start of components not yet started → fixed steps (FixedUpdate, physics,
//   contacts) → Start of components created meanwhile → Update → routines and delayed calls → drawing →
//   visibility callbacks → removal of destroyed objects → scene switch (end of frame)
//
// The drawing shows what the fixed steps moved between its last two step poses (PoseToDraw in
// rendering.h); everything else, the visibility pass included, sees the real pose.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "audio/audio.h"
#include "audio/sound_library.h"
#include "core/baked_assets.h"
#include "core/frame_clock.h"
#include "core/i18n.h"
#include "core/log.h"
#include "core/reflection.h"
#include "core/scene.h"
#include "physics/physics.h"
#include "render/picture_library.h"
#include "services/advertising.h"
#include "services/secret_search.h"
#include "services/services.h"
#include "store/progress_store.h"
#include "ui/input.h"
#include "ui/notices.h"
#include "ui/ui.h"

namespace meme {

class SceneDocument;
class SecretList;

// The engine's own component types (physics, drawing, widgets, sound).
void RegisterEngineComponents(ComponentRegistry& registry);

// Where the game finds its files.
struct AssetPaths {
  std::filesystem::path root;          // scenes/, art/, sounds.json, heroes.json …
  std::filesystem::path fonts;         // DejaVuSans.ttf, DejaVuSans-Bold.ttf
  std::filesystem::path config;        // settings.json
  std::filesystem::path scenes;        // NAME.json for each scene
  std::filesystem::path settingsFile;  // the build settings: config/settings.json unless told otherwise
  std::filesystem::path baked;         // assets.bake, assets compiled at build time (baked_assets.h)
  // The folders of an installed copy: assets/ next to the executable, or ../share/meme-arcade
  // from it (an install into a prefix); otherwise those of this build.
  static AssetPaths Locate(const std::filesystem::path& executable);
};

struct Services {
  Log* log;
  UtcClock* clock;
  RandomSource* random;
  ProgressStore* store;
  Clipboard* clipboard;
  Browser* browser;
  std::string deviceId;
};

// The handle of a scene that loads in the background. The new scene replaces the old one at the
// end of the first frame in which the load is ready and activation is allowed.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }  // stops at 0.9 until activation is allowed
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class Engine;
  std::string name_;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
};

// Draws the frame between the routines and the visibility pass; the window and the driver's
// screenshots supply one.
using FrameDrawer = std::function<void(Scene&)>;

class Engine {
 public:
  // `openAudio` false keeps the engine off the sound device (headless runs).
  Engine(AssetPaths assets, Services services, const ComponentRegistry& components, bool openAudio);
  ~Engine();
  Engine(const Engine&) = delete;

  FrameClock& time() { return clock_; }
  Log& log() { return *services_.log; }
  ProgressStore& store() { return *services_.store; }
  UtcClock& utc() { return *services_.clock; }
  RandomSource& random() { return *services_.random; }
  Clipboard& clipboard() { return *services_.clipboard; }
  const std::string& deviceId() const { return services_.deviceId; }
  AudioSystem& audio() { return *audio_; }
  PictureLibrary& pictures() { return pictures_; }
  // The assets this build compiled (assets.bake), opened anew at each call: a reader takes the few
  // it needs while it holds the file, and nothing of it stays.
  BakedAssets OpenBakedAssets() const;
  const SoundLibrary& sounds() const { return sounds_; }
  Input& input() { return input_; }
  // What the player must read over any screen; the store's notices join it at each frame's start.
  Notices& notices() { return notices_; }
  // The catalogues of assets/i18n/ and the language shown (Russian until one is chosen).
  const Translations& texts() const { return texts_; }
  // Shows `language` from now on: the scene's components that set texts of their own hear of it
  // (Component::OnLanguageChanged), and every label is drawn in it. False, and nothing changes, for a
  // language without a catalogue.
  bool SetLanguage(std::string_view language);
  const ComponentRegistry& components() const { return components_; }
  const AssetPaths& assets() const { return assets_; }
  // A build setting from config/settings.json ("" when absent).
  std::string Setting(std::string_view key) const;
  // The build's promo codes as hash entries in slot order (empty when absent or refused at load).
  const SecretList& promoCodes() const;
  // Where a typed code's derivation runs; at once, in the same frame, until another is given.
  SecretSearch& secretSearch() { return *secretSearch_; }
  void SetSecretSearch(SecretSearch* search) { secretSearch_ = search ? search : &immediateSearch_; }
  // The rewarded-video service; none (never a video) until one is given. Its queued events reach
  // the game at the start of each frame, on the main thread.
  AdvertisingService& adverts() { return *adverts_; }
  void SetAdvertising(AdvertisingService* service) {
    adverts_ = service ? service : &noAdverts_;
    sceneServices_.adverts = adverts_;
  }

  // Opens a web address in the device's browser; only http and https addresses are opened.
  void OpenUrl(const std::string& url);

  Scene* scene() { return scene_.get(); }
  // Loads a scene now, replacing the current one at once (game start, the driver's `scene`). Asked
  // for during a frame, it waits for the end of the frame like LoadScene.
  [[nodiscard]] bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
  // Loads a scene that replaces the current one at the end of this frame. False (with a log line)
  // for a scene that does not exist.
  [[nodiscard]] bool LoadScene(std::string_view name);
  // Starts a background load; nothing (with a log line) for a scene that does not exist or while
  // another load is under way.
  [[nodiscard]] std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  bool SceneExists(std::string_view name) const;
  // An empty scene with its own physics world, handed this engine's services.
  std::unique_ptr<Scene> NewScene(std::string name, const PhysicsSettings& physics = {});
  // Makes a scene built in code the active one at once (tests, tools).
  void SetScene(std::unique_ptr<Scene> scene) { ReplaceScene(std::move(scene)); }
  // Background loads read their file on a worker thread (the window) or at once on the main
  // thread, so that headless runs do the same thing in the same frame every time.
  void SetThreadedLoading(bool threaded) { threadedLoading_ = threaded; }
  // The layout for fingers (a phone, a touch screen): scenes loaded from now on take their files'
  // "touch" values, and every text is drawn at least kTouchLeastTextSize (ui.h).
  void SetTouchLayout(bool touch) { sceneServices_.touchLayout = touch; }
  bool touchLayout() const { return sceneServices_.touchLayout; }

  // Runs one frame of `realSeconds`.
  void Frame(double realSeconds, const FrameDrawer& draw = {});

  // Content the game reads from its files once and keeps while the engine lives (the roster, which
  // the pictures and every load of the menu use), one of each type: `read` makes it on the first call.
  template <typename T, typename Read>
  const T& Kept(Read read) {
    std::shared_ptr<const void>& slot = kept_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<const T>(read());
    return *static_cast<const T*>(slot.get());
  }

 private:
  void AddArt();
  std::filesystem::path ScenePath(std::string_view name) const;
  [[nodiscard]] std::unique_ptr<Scene> Build(std::string_view name, std::string* error);
  void AdvanceAsyncLoad();
  void ReplaceScene(std::unique_ptr<Scene> next);
  void UpdateVisibility(Scene& scene);

  AssetPaths assets_;
  Services services_;
  const ComponentRegistry& components_;
  FrameClock clock_;
  Input input_;
  Notices notices_;
  Translations texts_;
  PointerDispatcher pointer_;
  PictureLibrary pictures_;
  SoundLibrary sounds_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<class Settings> settings_;
  NoAdvertising noAdverts_;
  AdvertisingService* adverts_ = &noAdverts_;
  ImmediateSecretSearch immediateSearch_;
  SecretSearch* secretSearch_ = &immediateSearch_;
  SceneServices sceneServices_;  // what every scene reaches through itself; outlives them
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  struct AsyncState;
  std::unique_ptr<AsyncState> async_;
  bool threadedLoading_ = true;
  bool inFrame_ = false;
  bool sceneStarting_ = false;  // the scene's first frame is still to come
  std::vector<Component*> seeing_;  // the visibility pass's list, kept from frame to frame
  std::map<std::type_index, std::shared_ptr<const void>> kept_;
};

}  // namespace meme
