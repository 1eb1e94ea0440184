// The debug log: plain lines for the developer. Every line also goes to the platform's own log
// (SDL_Log, which reaches logcat on Android) unless the log is quiet; the driver reads lines back.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace meme {

class Log {
 public:
  explicit Log(bool echoToPlatform = true) : echo_(echoToPlatform) {}

  void Line(std::string_view text);
  // Writes `text` the first time `place` reports and nothing the times after: for a failure that
  // would come back every frame.
  void LineOnce(std::string_view place, std::string_view text);

  // Lines written since the last call, oldest first.
  std::vector<std::string> TakeLines();
  // Every line kept so far, without consuming them.
  const std::vector<std::string>& Lines() const { return pending_; }

 private:
  bool echo_;
  std::vector<std::string> pending_;
  std::set<std::string, std::less<>> placesTold_;
};

}  // namespace meme
