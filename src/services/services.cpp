/*
 * Supplies the time, date text, random numbers, a device identifier, the clipboard and URL opening
 * from the system and SDL. FormatDateTime and both parsers share one 19-character layout, and text
 * that does not fit it yields an empty optional. DeviceIdentifier tries its sources in turn and
 * hashes the first that is not empty.
 */
#include "services/services.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>

#include "core/sdl_results.h"

namespace meme {

UtcTime SystemUtcClock::Now() const {
  return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::string FormatDateTime(UtcTime t) {
  // Floor rounds towards the past, also before 1970, so the time of day left over is never
  // negative: one second before the epoch gives 1969-12-31 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(t - day)};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

namespace {

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view s, size_t pos, size_t width) {
  if (pos + width > s.size()) return std::nullopt;
  int v = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

std::optional<UtcTime> ParseWithSeparator(std::string_view text, char separator) {
  // yyyy-MM-dd?HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != separator || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  // Digits accepts no sign, so only the upper bounds need a test; a leap second written as 60 is
  // refused.
  if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*mo)},
                                        std::chrono::day{static_cast<unsigned>(*d)}};
  // A day the month lacks must stop here: sys_days would turn 2026-02-30 into 2 March without
  // complaint.
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd} + std::chrono::hours{*h} + std::chrono::minutes{*mi} +
         std::chrono::seconds{*s};
}

}  // namespace

std::optional<UtcTime> ParseDateTime(std::string_view text) { return ParseWithSeparator(text, ' '); }

std::optional<UtcTime> ParseIsoUtc(std::string_view text) {
  // The Z is optional and goes first, because the layout check wants exactly 19 characters.
  if (text.ends_with('Z')) text.remove_suffix(1);
  if (auto t = ParseWithSeparator(text, 'T')) return t;
  return ParseWithSeparator(text, ' ');
}

int32_t RandomSource::Range(int32_t minInclusive, int32_t maxExclusive) {
  // The distribution needs a lower bound that is not above its upper one. Past this test
  // maxExclusive - 1 cannot overflow either, and Range(0, 3) draws 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int32_t> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  // Written as a negation so that a NaN bound also returns minInclusive.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  // uniform_real_distribution is half-open; stepping the bound up by one ulp closes it.
  std::uniform_real_distribution<float> dist(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.f));
  return std::min(dist(engine_), maxInclusive);
}

namespace {

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  // A file that cannot be opened leaves the line empty, which DeviceIdentifier takes as the cue to
  // try its next source.
  std::getline(in, line);
  return line;
}

// FNV-1a, 64 bits: a stable, well-spread mix; the identity is not a secret, only not raw.
uint64_t Fnv1a(std::string_view text, uint64_t seed) {
  // The seed changes the starting state, so one text gives two different halves of the identifier.
  uint64_t h = 14695981039346656037ull ^ seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string DeviceIdentifier() {
  std::string identity = ReadFirstLine("/etc/machine-id");
  if (identity.empty()) identity = ReadFirstLine("/var/lib/dbus/machine-id");
  if (identity.empty()) {
    char* pref = SDL_GetPrefPath("MemeArcade", "MemeArcade");
    identity = pref ? pref : "meme-arcade";
    SDL_free(pref);
  }
  const std::string salted = "meme-arcade/device/" + identity;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(Fnv1a(salted, 0)),
                static_cast<unsigned long long>(Fnv1a(salted, 0x9e3779b97f4a7c15ull)));
  return buf;
}

void SdlClipboard::SetText(const std::string& text) { SdlOk(SDL_SetClipboardText(text.c_str()), log_); }

std::string SdlClipboard::GetText() const {
  char* t = SDL_GetClipboardText();
  // The text is copied before SDL's buffer is freed; a null answer becomes an empty string.
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

void SdlBrowser::OpenUrl(const std::string& url) { SdlOk(SDL_OpenURL(url.c_str()), log_); }

}  // namespace meme
