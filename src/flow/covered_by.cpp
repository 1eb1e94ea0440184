#include "flow/covered_by.h"

#include <algorithm>

namespace meme {

void CoveredBy::Update() {
  const bool covered = std::any_of(screens.begin(), screens.end(),
                                   [](const Ref<GameObject>& s) { return s->activeInHierarchy(); });
  if (covered == hidden_) return;
  // Gone already (hidden, or faded out to nothing): nothing to hide, nothing to bring back.
  if (covered && (!target->activeSelf() || target->visual.alpha <= 0.01f)) return;
  hidden_ = covered;
  target->SetActive(!covered);
}

}  // namespace meme
