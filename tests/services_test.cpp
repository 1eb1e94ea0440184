// Services: the stored date text, random ranges, the device identifier.
#include <gtest/gtest.h>

#include <fstream>

#include "services/services.h"

namespace meme {
namespace {

// Checks three service contracts by calling the functions directly: stored date text must survive
// a round trip and reject every listed near miss, random ranges must keep their bounds, and the
// device identifier must be repeatable. No test shares state with another.
TEST(DateText, RoundTripsWholeSecondsWithoutAZone) {
  const UtcTime t = *ParseIsoUtc("2026-12-23T11:27:05Z");
  EXPECT_EQ(FormatDateTime(t), "2026-12-23 11:27:05");
  EXPECT_EQ(ParseDateTime(FormatDateTime(t)), t);
  EXPECT_EQ(FormatDateTime(*ParseIsoUtc("2024-02-29T00:00:00Z")), "2024-02-29 00:00:00");
  // One microsecond short of the next second, so rounding instead of dropping would give 11:27:06.
  EXPECT_EQ(FormatDateTime(t + std::chrono::microseconds(999'999)), "2026-12-23 11:27:05")
      << "the fraction is dropped";
}

TEST(DateText, AnythingElseIsDetectedAsUnparsable) {
  // 2026-02-30 has the right shape but names no real day, so matching the pattern alone is not
  // enough.
  for (const char* bad : {"", "вчера", "2026-12-23", "2026-12-23 11:27", "2026-13-01 00:00:00",
                          "2026-02-30 00:00:00", "2026-12-23 24:00:00", "2026-12-23 11:27:05Z",
                          "12/23/2026 11:27:05", " 2026-12-23 11:27:05", "2026-12-23 11:27:5x"})
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

TEST(Random, IntegersLieInTheHalfOpenRangeAndRealsInTheClosedOne) {
  RandomSource r(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // Integer arguments pick the overload that excludes its end: Range(1, 5) yields 1 to 4, hence
    // the check for 4 below.
    const int32_t n = r.Range(1, 5);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 5);
    sawLow |= n == 1;
    sawHigh |= n == 4;
    const float f = r.Range(0.f, 0.3f);
    ASSERT_GE(f, 0.f);
    ASSERT_LE(f, 0.3f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its start";
  RandomSource a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "a seed repeats the game";
}

TEST(Device, IdentifierIsStableAndNotTheRawSystemIdentity) {
  const std::string id = DeviceIdentifier();
  EXPECT_EQ(id, DeviceIdentifier());
  EXPECT_EQ(id.size(), 32u);
  std::ifstream in("/etc/machine-id");
  std::string raw;
  std::getline(in, raw);
  // Searching for an empty string succeeds at position 0, so without this guard a missing or empty
  // machine-id file would fail the test.
  if (!raw.empty()) {
    EXPECT_EQ(id.find(raw), std::string::npos);
  }
}

}  // namespace
}  // namespace meme
