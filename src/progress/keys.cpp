/*
 * Builds the numbered save keys by joining a fixed word and plain decimals without separators:
 * season 2, award 3 gives "Award23".
 */
#include "progress/keys.h"

namespace meme::progress {

std::string HeroKey(int index) { return "Hero" + std::to_string(index); }

std::string PromoCodeKey(int n) { return "promocode" + std::to_string(n); }

std::string AwardKey(int season, int award) {
  const std::string prefix = season == 1 ? "Award" : "Award" + std::to_string(season);
  return prefix + std::to_string(award);
}

}  // namespace meme::progress
