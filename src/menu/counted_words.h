// The menu's counted nouns, in Russian's three forms (Translations::Counted gives each language its
// own): 1 очко, 3 очка, 5 очков, 21 очко, 11 очков.
#pragma once

#include "core/i18n.h"

namespace meme {

inline constexpr PluralSource kPoints = Plural("{} очко", "{} очка", "{} очков");
inline constexpr PluralSource kCrystals = Plural("{} кристалл", "{} кристалла", "{} кристаллов");

}  // namespace meme
