// The nine hero categories; box number N sells the heroes of the N-th.
#pragma once

#include <array>
#include <string_view>

namespace meme {

inline constexpr std::array<std::string_view, 9> kCategoryTags = {
    "RegularHero", "EpicHero",   "LegendaryHero", "CatHero",  "OldMemeHero",
    "GachiHero",   "TubersHero", "SchoolHero",    "AnimeHero"};
inline constexpr int kBoxCount = static_cast<int>(kCategoryTags.size());

}  // namespace meme
