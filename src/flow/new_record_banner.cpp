/*
 * Polls the stored record until it passes its value at Start.
 */
#include "flow/new_record_banner.h"

#include "engine/engine.h"

namespace meme {

void NewRecordBanner::Start() { recordAtStart_ = scene().engine().store().GetInt(recordKey); }

void NewRecordBanner::Update() {
  // Merely equalling the old record shows nothing.
  if (shown_ || scene().engine().store().GetInt(recordKey) <= recordAtStart_) return;
  shown_ = true;
  banner->SetActive(true);
}

}  // namespace meme
