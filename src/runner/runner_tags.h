// The tags the runner's code tests; the scene's templates carry them exactly so.
#pragma once

#include <string_view>

namespace meme::runner_tags {

inline constexpr std::string_view kPlayer = "Player";  // the hero
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kEnemy = "Enemy";                    // drones, with a gun
inline constexpr std::string_view kEnemyT2 = "EnemyT2";                // walkers, hurt by contact
inline constexpr std::string_view kEnemyPropeller = "EnemyPropeller";  // short-lived swoopers

}  // namespace meme::runner_tags
