// The pause screen's way back into a run. With the player's countdown on (the default, see
// PlayerSettings) the pause window gives way to a big 3, 2, 1 counted in real time, the game
// standing still meanwhile, and only then does `onResume` run (the controller's PauseOff, which
// goes on at the time scale the run had reached). With the countdown off, `onResume` runs at once.
//
// It sits on the pause screen object. When the screen closes some other way during the count
// (Escape resumes at once), the count ends without a second resume; when the window loses its
// focus during the count, the pause window comes back. Either way the window is there for the next
// pause.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/ui.h"

namespace meme {

class ResumeCountdown : public Component {
  MEME_COMPONENT(ResumeCountdown)
 public:
  static void Operations(OperationTable<ResumeCountdown>& ops);
  void Update() override;
  void OnActiveChanged(bool activeInHierarchy) override;

  // The resume button's operation.
  void Resume();
  bool counting() const { return counting_; }
  // Whole seconds still to count, as shown (0 when not counting).
  int32_t shown() const;

  MEME_REQUIRED(Ref<GameObject>, window);  // the pause window with its buttons, hidden during the count
  MEME_REQUIRED(Ref<Text>, number);        // the big number; its object is shown during the count only
  MEME_CONFIG(int32_t, seconds) = 3;
  MEME_CONFIG(AudioClip, tickSound);  // at every number of the count
  MEME_REQUIRED(std::vector<Binding>, onResume);

 private:
  void Show(bool counting);
  void Finish();

  void Tick(int32_t number);

  bool counting_ = false;
  int64_t endUs_ = 0;  // real time at which the run goes on
  int32_t ticked_ = 0;  // the last number that sounded
};

}  // namespace meme
