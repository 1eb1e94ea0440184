/*
 * Mirrors the local advertising service onto widgets by polling it in Update. No show state is
 * kept here, so a show that ends for whatever reason hides the panel on the next Update.
 */
#include "services/advert_screen.h"

#include <fmt/format.h>

#include <cmath>

#include "core/i18n.h"
#include "core/scene.h"
#include "services/advertising.h"

namespace meme {

void AdvertScreen::Operations(OperationTable<AdvertScreen>& ops) { ops.Add("Close", &AdvertScreen::Close); }

void AdvertScreen::Update() {
  // The cast gives null for any other service, which then counts as no show.
  auto* local = dynamic_cast<LocalAdvertising*>(&scene().adverts());
  const auto showing = local ? local->showing() : std::nullopt;
  if (panel->activeSelf() != showing.has_value()) panel->SetActive(showing.has_value());
  if (!showing) return;
  // With 3 pictures promotion 4 picks index 1; the empty test avoids a modulo by zero.
  const auto shown = pictures.empty() ? 0 : static_cast<size_t>(showing->promotion) % pictures.size();
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i]->activeSelf() != (i == shown)) pictures[i]->SetActive(i == shown);
  countdown->text =
      scene().texts().Tr("Награда через {} сек.", static_cast<int>(std::ceil(showing->secondsLeft)));
}

void AdvertScreen::Close() {
  if (auto* local = dynamic_cast<LocalAdvertising*>(&scene().adverts())) local->Close();
}

}  // namespace meme
