// The tags the shooter's code tests; the scene's templates carry them exactly so.
#pragma once

#include <string_view>

namespace meme::shooter_tags {

inline constexpr std::string_view kPlayer = "Player";                // the hero
inline constexpr std::string_view kCoin = "CoinL3";                  // left by a killed enemy
inline constexpr std::string_view kEnemy = "EnemyL3";                // melee
inline constexpr std::string_view kEnemyShoots = "EnemyL3Shoots";    // keeps its distance and shoots

}  // namespace meme::shooter_tags
