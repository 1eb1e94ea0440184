#include "ui/notices.h"

#include <algorithm>

namespace meme {

void Notices::Post(std::string text) {
  if (echo_) echo_(text);
  queue_.push_back(std::move(text));
}

void Notices::Advance(double realSeconds) {
  if (queue_.empty()) return;
  shownFor_ += std::max(0.0, realSeconds);
  if (shownFor_ < SecondsFor(queue_.front())) return;
  queue_.pop_front();
  shownFor_ = 0.0;
}

std::optional<Notices::Shown> Notices::current() const {
  if (queue_.empty()) return std::nullopt;
  const double left = SecondsFor(queue_.front()) - shownFor_;
  const double alpha = std::clamp(std::min(shownFor_, left) / kFade, 0.0, 1.0);
  return Shown{queue_.front(), static_cast<float>(alpha)};
}

// Four seconds, and a second for every 15 characters or so, at most twelve.
double Notices::SecondsFor(const std::string& text) {
  return std::min(12.0, 4.0 + static_cast<double>(text.size()) / 30.0);
}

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
