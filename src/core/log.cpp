#include "core/log.h"

#include <SDL.h>

namespace meme {

namespace {
// The driver only ever reads back the recent lines; an endless session must not grow forever.
constexpr size_t kMaxKeptLines = 4096;
}  // namespace

void Log::Line(std::string_view text) {
  if (echo_) SDL_Log("%.*s", static_cast<int>(text.size()), text.data());
  if (pending_.size() >= kMaxKeptLines)
    pending_.erase(pending_.begin(), pending_.begin() + kMaxKeptLines / 2);
  pending_.emplace_back(text);
}

void Log::LineOnce(std::string_view place, std::string_view text) {
  if (placesTold_.insert(std::string(place)).second) Line(text);
}

std::vector<std::string> Log::TakeLines() {
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace meme
