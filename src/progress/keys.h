// The names under which the player's progress is stored. They are part of every existing save, so a
// name here never changes.
#pragma once

#include <string>
#include <string_view>

namespace meme::progress {

inline constexpr std::string_view kKristal = "kristal";
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kKristalsEarned = "KristalsEarned";
inline constexpr std::string_view kCoinsEarned = "CoinsEarned";
inline constexpr std::string_view kAdsViewed = "AdsViewed";
inline constexpr std::string_view kOpenBox = "OpenBox";
inline constexpr std::string_view kNumberOpenFighters = "NumberOpenFighters";
inline constexpr std::string_view kActiveHero = "ActiveHero";
inline constexpr std::string_view kUpdateList = "UpdateList";
inline constexpr std::string_view kRecordScore = "recordScore";
inline constexpr std::string_view kRecordScoreL2 = "recordScoreL2";
inline constexpr std::string_view kRecordScoreL3 = "recordScoreL3";
inline constexpr std::string_view kProgressPass = "ProgressPass";
inline constexpr std::string_view kProgressPass2 = "ProgressPass2";
inline constexpr std::string_view kProgressPass3 = "ProgressPass3";
inline constexpr std::string_view kNumViewOne = "numViewOne";
inline constexpr std::string_view kNumViewTwo = "numViewTwo";
inline constexpr std::string_view kNumOfFriends = "NumOfFriends";
inline constexpr std::string_view kUserName = "UserName";
inline constexpr std::string_view kLastClaimedTime = "lastClaimedTime";
inline constexpr std::string_view kLastClaimedTimeAds = "lastClaimedTimeAds";
inline constexpr std::string_view kLastClaimedTimeAdsStub = "lastClaimedTimeAdsStub";
// A box paid for and not yet opened (its number): stored with the payment, gone with the reveal, so
// a game closed in between shows the box again at the next start.
inline constexpr std::string_view kPendingBox = "PendingBox";
// The player's settings: volumes in percent, 1 for on.
inline constexpr std::string_view kVolumeSound = "VolumeSound";
inline constexpr std::string_view kVolumeMusic = "VolumeMusic";
inline constexpr std::string_view kMute = "Mute";
inline constexpr std::string_view kResumeCountdown = "ResumeCountdown";
// The language the player chose in the settings ("ru", "en"); absent until a choice is made.
inline constexpr std::string_view kLanguage = "Language";

// "Hero" followed by the index, e.g. "Hero3".
std::string HeroKey(int index);
// "promocode" followed by the number, e.g. "promocode2".
std::string PromoCodeKey(int n);
// Season 1 keeps its awards under "Award<n>", later seasons under "Award<season><n>". Existing saves
// use that layout, so season 1 award 21 and season 2 award 1 would share "Award21": season 1 must keep
// its award numbers below 20.
std::string AwardKey(int season, int award);

}  // namespace meme::progress
