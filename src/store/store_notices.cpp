#include "store/store_notices.h"

namespace meme {

std::string Describe(const ProgressStore::Notice& notice) {
  using Kind = ProgressStore::Notice::Kind;
  switch (notice.kind) {
    case Kind::kSetAside:
      return "Файл сохранения оказался повреждён, поэтому игра начата заново. Старый файл не удалён: " +
             notice.detail;
    case Kind::kJournalDamaged:
      return "Последние изменения не удалось прочитать: журнал сохранения повреждён." +
             (notice.detail.empty() ? std::string() : " Его копия сохранена: " + notice.detail);
    case Kind::kNotSaved:
      return "Прогресс не сохраняется: файл " + notice.file +
             " недоступен для записи. Всё, что изменится в этой игре, пропадёт при выходе.";
    case Kind::kSavingFails:
      return std::string("Не удаётся сохранить прогресс (") +
             (notice.detail.find("full") != std::string::npos ? "на диске нет места" : "ошибка записи") +
             "). Игра идёт дальше и сохранит всё, как только запись заработает; если выйти раньше, "
             "изменения пропадут.";
    case Kind::kSavingWorks:
      return "Прогресс снова сохраняется.";
  }
  return {};
}

}  // namespace meme
