// Services that touch the outside world, each with a headless implementation so that tests and
// the automation driver run without a display or sound card, deterministically.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace meme {

class Log;

// Now to the microsecond: a wait of 30 s ends between 30 and 31 s after a stamp kept in whole
// seconds, not a whole second late.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

class UtcClock {
 public:
  virtual ~UtcClock() = default;
  virtual UtcTime Now() const = 0;
};

class SystemUtcClock final : public UtcClock {
 public:
  UtcTime Now() const override;
};

// A clock that moves only when told to (tests, the driver's `clock` command).
class ManualUtcClock final : public UtcClock {
 public:
  explicit ManualUtcClock(UtcTime start) : now_(start) {}
  UtcTime Now() const override { return now_; }
  void Set(UtcTime t) { now_ = t; }
  void Advance(std::chrono::microseconds by) { now_ += by; }

 private:
  UtcTime now_;
};

// The date-and-time text stored for the claim timers: "2026-12-23 11:27:05", UTC, whole seconds
// (the fraction is dropped), no zone designator, the same on every device whatever its language
// settings.
std::string FormatDateTime(UtcTime t);
// Parses FormatDateTime's form back; nothing for any text that is not exactly such a date.
[[nodiscard]] std::optional<UtcTime> ParseDateTime(std::string_view text);
// "2026-01-01T00:00:00Z" (the command line's form); also accepts FormatDateTime's form.
[[nodiscard]] std::optional<UtcTime> ParseIsoUtc(std::string_view text);

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : engine_(seed) {}
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  void Reseed(uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

// A stable identifier of this device for this game: the same across restarts, derived from the
// system's machine identity by a one-way hash, so the raw system identifier never leaves the device.
std::string DeviceIdentifier();

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

// SDL's clipboard and browser; what SDL refuses goes to `log`.
class SdlClipboard final : public Clipboard {
 public:
  explicit SdlClipboard(Log& log) : log_(log) {}
  void SetText(const std::string& text) override;
  std::string GetText() const override;

 private:
  Log& log_;
};

class SdlBrowser final : public Browser {
 public:
  explicit SdlBrowser(Log& log) : log_(log) {}
  void OpenUrl(const std::string& url) override;

 private:
  Log& log_;
};

class MemoryClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

// Remembers the addresses instead of opening them.
class RecordingBrowser final : public Browser {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

}  // namespace meme
