// A number with its noun in the form Russian gives it: 1 очко, 3 очка, 5 очков, 21 очко, 11 очков.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace meme {

struct NounForms {
  std::string_view one, few, many;  // for 1, for 2 to 4, for 5 and more (and 11 to 14)
};

std::string Counted(int64_t n, const NounForms& forms);

inline constexpr NounForms kPoints{"очко", "очка", "очков"};
inline constexpr NounForms kCoins{"монета", "монеты", "монет"};
inline constexpr NounForms kCrystals{"кристалл", "кристалла", "кристаллов"};

}  // namespace meme
