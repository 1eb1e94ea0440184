// Messages the player must read whatever screen is up (the progress store's troubles): shown one at
// a time across the top of the screen over every scene, each for a few seconds of real time, and
// handed to an echo as they come (a headless run prints them).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>


namespace meme {

class Notices {
 public:
  static constexpr double kFade = 0.3;  // seconds in and out

  void Post(std::string text);
  void Advance(double realSeconds);
  void SetEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

  struct Shown {
    const std::string& text;
    float alpha;  // fading in and out
  };
  // The notice on screen now; nothing when none is.
  std::optional<Shown> current() const;

  // How long a notice stays: long enough to read it.
  static double SecondsFor(const std::string& text);

 private:
  std::deque<std::string> queue_;
  double shownFor_ = 0.0;
  std::function<void(const std::string&)> echo_;
};

}  // namespace meme
