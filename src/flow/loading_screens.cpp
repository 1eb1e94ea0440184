#include "flow/loading_screens.h"

#include "engine/engine.h"

namespace meme {

void LoadingPanel::Begin(Component& owner, const std::string& sceneName) {
  Engine& engine = owner.scene().engine();
  if (loading_) {
    engine.log().Line("Already loading; the press is ignored");
    return;
  }
  std::shared_ptr<AsyncSceneLoad> load = engine.LoadSceneAsync(sceneName);
  if (!load) return;  // no such scene, or another load under way: the engine said so
  loading_ = true;
  loadingScreen->SetActive(true);
  load->allowSceneActivation = false;
  owner.StartCoroutine(LoadAsync(std::move(load)));
}

// Once a frame, whatever the time scale: follow the progress, and let the scene in once it reports
// 0.9 (where a held-back load stops).
Routine LoadingPanel::LoadAsync(std::shared_ptr<AsyncSceneLoad> load) {
  while (!load->isDone()) {
    Show(load->progress());
    if (load->progress() >= 0.9f && !load->allowSceneActivation) load->allowSceneActivation = true;
    co_await NextFrame{};
  }
  if (load->failed()) {  // the file went bad meanwhile: give the player the screen back
    loading_ = false;
    loadingScreen->SetActive(false);
  }
}

void LoadingPanel::Show(float progress) {
  progressBar->SetFillAmount(progress);
  // Cut toward zero in single precision: 0.9 shows "90", just below 0.9 shows "89".
  const float percent = progress * 100.f;
  progressBarText->text = std::to_string(static_cast<int32_t>(percent));
}

void LoadingScreen::Operations(OperationTable<LoadingScreen>& ops) {
  ops.Add("SwitchLvl", &LoadingScreen::SwitchLvl);
  ops.Add("Load", &LoadingScreen::Load);
}

void LoadingScreen::SwitchLvl(int32_t lvl) {
  if (lvl < 0 || lvl >= static_cast<int32_t>(loadLevel.size())) {
    scene().engine().log().Line("There is no level " + std::to_string(lvl) + "; staying here");
    return;
  }
  numLvl = lvl;
  Load();
}

void LoadingScreen::Load() {
  if (numLvl < 0 || numLvl >= static_cast<int32_t>(loadLevel.size())) {
    scene().engine().log().Line("There is no level " + std::to_string(numLvl) + "; staying here");
    return;
  }
  screen.Begin(*this, loadLevel[numLvl]);
}

}  // namespace meme
