/*
 * Keeps messages in a queue and shows the front one for its reading time; shownFor_ times that one
 * alone.
 */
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
  // The next notice starts from zero, so a long frame cannot eat into its time.
  shownFor_ = 0.0;
}

std::optional<Notices::Shown> Notices::current() const {
  if (queue_.empty()) return std::nullopt;
  const double left = SecondsFor(queue_.front()) - shownFor_;
  // The nearer end decides: 0.15 s after appearing or before leaving gives 0.5.
  const double alpha = std::clamp(std::min(shownFor_, left) / kFade, 0.0, 1.0);
  return Shown{queue_.front(), static_cast<float>(alpha)};
}

// Four seconds, and a second for every 15 characters or so, at most twelve.
double Notices::SecondsFor(const std::string& text) {
  return std::min(12.0, 4.0 + static_cast<double>(text.size()) / 30.0);
}

}  // namespace meme
