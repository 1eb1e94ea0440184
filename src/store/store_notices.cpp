/*
 * Picks the player's sentence by the notice's kind, has it translated and lets the notice's file
 * or detail take the place of {}.
 */
#include "store/store_notices.h"

namespace meme {

std::string Describe(const ProgressStore::Notice& notice, const Translations& texts) {
  using Kind = ProgressStore::Notice::Kind;
  switch (notice.kind) {
    case Kind::kSetAside:
      return texts.Tr(
          "Файл сохранения оказался повреждён, поэтому игра начата заново. Старый файл не удалён: {}",
          notice.detail);
    // An empty `detail` picks the sentence that mentions no copy, so the player is not sent to
    // look for a file without a name.
    case Kind::kJournalDamaged:
      return notice.detail.empty()
                 ? texts.Tr("Последние изменения не удалось прочитать: журнал сохранения повреждён.")
                 : texts.Tr(
                       "Последние изменения не удалось прочитать: журнал сохранения повреждён. Его копия "
                       "сохранена: {}",
                       notice.detail);
    case Kind::kNotSaved:
      return texts.Tr(
          "Прогресс не сохраняется: файл {} недоступен для записи. Всё, что изменится в этой игре, "
          "пропадёт при выходе.",
          notice.file);
    // SQLite words a full disk as "database or disk is full", so a detail holding "full" is told
    // as lack of space and any other as a write error.
    case Kind::kSavingFails:
      return texts.Tr(
          "Не удаётся сохранить прогресс ({}). Игра идёт дальше и сохранит всё, как только запись "
          "заработает; если выйти раньше, изменения пропадут.",
          notice.detail.find("full") != std::string::npos ? texts.Tr("на диске нет места")
                                                          : texts.Tr("ошибка записи"));
    case Kind::kSavingWorks:
      return texts.Tr("Прогресс снова сохраняется.");
  }
  return {};
}

}  // namespace meme
