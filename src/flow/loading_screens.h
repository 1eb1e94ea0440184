// The loading screens between the menu and the mini-games: a full-screen panel with a progress bar
// and a number, shown while the next scene loads in the background. `LoadingScreen` is the menu's
// level chooser; the three others take a mini-game back to the menu.
//
// A press while a load is under way, a level number outside `loadLevel` and a scene name that names
// no scene are ignored with a log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/routine.h"
#include "ui/ui.h"

namespace meme {

class AsyncSceneLoad;

// The panel, bar and label of a loader, and the routine that follows the load with them.
struct LoadingPanel {
  Ref<GameObject> loadingScreen;
  Ref<Image> progressBar;
  Ref<Text> progressBarText;

  // Shows the panel and starts loading `sceneName` on `owner`; a refusal is logged and shows nothing.
  void Begin(Component& owner, const std::string& sceneName);

 private:
  Routine LoadAsync(std::shared_ptr<AsyncSceneLoad> load);
  void Show(float progress);
  bool loading_ = false;
};

class LoadingScreen : public Component {
  MEME_COMPONENT(LoadingScreen)
 public:
  static void Operations(OperationTable<LoadingScreen>& ops);

  void SwitchLvl(int32_t lvl);
  void Load();

  MEME_CONFIG(std::vector<std::string>, loadLevel);
  MEME_CONFIG(std::vector<Sprite>, spriteLvl);
  MEME_STATE(int32_t, numLvl) = 0;
  // The chooser's panel and picture, named in the scene for its reader; the code never touches them.
  MEME_CONFIG(Ref<GameObject>, panelGameMode);
  MEME_CONFIG(Ref<GameObject>, imageLvl);
  LoadingPanel screen;
  MEME_REQUIRED_AS(loadingScreen, screen.loadingScreen);
  MEME_REQUIRED_AS(progressBar, screen.progressBar);
  MEME_REQUIRED_AS(progressBarText, screen.progressBarText);
};

// One mini-game's way back: loads `loadLevel`, as a rule the menu. The three games' loaders are
// this same code under three names.
template <class Self>
class LoadingScreenBack : public Component {
 public:
  MEME_FIELDS_OF(LoadingScreenBack);
  static void Operations(OperationTable<Self>& ops) {
    void (Self::*load)() = &LoadingScreenBack::Load;
    ops.Add("Load", load);
  }
  void Load() { screen.Begin(*this, loadLevel); }

  MEME_CONFIG(std::string, loadLevel);
  LoadingPanel screen;
  MEME_REQUIRED_AS(loadingScreen, screen.loadingScreen);
  MEME_REQUIRED_AS(progressBar, screen.progressBar);
  MEME_REQUIRED_AS(progressBarText, screen.progressBarText);
};

class LoadingScreenInMenu : public LoadingScreenBack<LoadingScreenInMenu> {
  MEME_COMPONENT(LoadingScreenInMenu)
  MEME_BASE_FIELDS(LoadingScreenBack<LoadingScreenInMenu>);
};
class LoadingScreenInMenuL2 : public LoadingScreenBack<LoadingScreenInMenuL2> {
  MEME_COMPONENT(LoadingScreenInMenuL2)
  MEME_BASE_FIELDS(LoadingScreenBack<LoadingScreenInMenuL2>);
};
class LoadingScreenInMenuL3 : public LoadingScreenBack<LoadingScreenInMenuL3> {
  MEME_COMPONENT(LoadingScreenInMenuL3)
  MEME_BASE_FIELDS(LoadingScreenBack<LoadingScreenInMenuL3>);
};

}  // namespace meme
