// The debug log: plain lines for the developer. Every line also goes to the platform's own log
// (SDL_Log, which reaches logcat on Android) unless the log is quiet; the driver reads lines back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meme {

class Log {
 public:
  explicit Log(bool echoToPlatform = true) : echo_(echoToPlatform) {}

  void Line(std::string_view text);

  // Lines written since the last call, oldest first.
  std::vector<std::string> TakeLines();
  // Every line kept so far, without consuming them.
  const std::vector<std::string>& Lines() const { return pending_; }

 private:
  bool echo_;
  std::vector<std::string> pending_;
};

}  // namespace meme
