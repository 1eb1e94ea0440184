#include "flow/resume_countdown.h"

#include <algorithm>

#include "engine/engine.h"
#include "flow/player_settings.h"

namespace meme {

void ResumeCountdown::Operations(OperationTable<ResumeCountdown>& ops) {
  ops.Add("Resume", &ResumeCountdown::Resume);
}

void ResumeCountdown::Resume() {
  if (counting_) return;  // a second press during the count changes nothing
  Engine& engine = scene().engine();
  if (!PlayerSettings::Read(engine.store()).resumeCountdown || seconds <= 0) {
    Finish();
    return;
  }
  endUs_ = engine.time().realTimeUs() + static_cast<int64_t>(seconds) * 1'000'000;
  Show(true);
  ticked_ = 0;
  Tick(seconds);
}

int32_t ResumeCountdown::shown() const {
  if (!counting_) return 0;
  const int64_t leftUs = endUs_ - scene().engine().time().realTimeUs();
  return static_cast<int32_t>(std::max<int64_t>(0, (leftUs + 999'999) / 1'000'000));
}

void ResumeCountdown::Update() {
  if (!counting_) return;
  Engine& engine = scene().engine();
  if (engine.input().focusLostThisFrame()) {
    Show(false);  // the player is away: the pause window waits for them again
    return;
  }
  if (engine.time().realTimeUs() >= endUs_) {
    Finish();
    return;
  }
  Tick(shown());
}

// Each number sounds once as it comes up (the game's sound stands paused; ticks are not game sound).
void ResumeCountdown::Tick(int32_t n) {
  number->text = std::to_string(n);
  if (n == ticked_ || n <= 0) return;
  ticked_ = n;
  if (!tickSound.name.empty()) scene().engine().audio().PlayInterfaceSound(tickSound, 1.f);
}

void ResumeCountdown::OnActiveChanged(bool activeInHierarchy) {
  if (!activeInHierarchy && counting_) Show(false);
}

void ResumeCountdown::Show(bool counting) {
  counting_ = counting;
  window->SetActive(!counting);
  number->text = std::to_string(seconds);
  number->gameObject().SetActive(counting);
}

// The window is put back before the controller hides the whole screen, ready for the next pause.
void ResumeCountdown::Finish() {
  Show(false);
  for (const Binding& b : onResume) b.Invoke();
}

}  // namespace meme
