// Plays the arena with the scripted players of arena_players.h and prints how long their runs last
// and what they pay (tools/players_main.h).
#include "tools/arena_players.h"

#include "tools/players_main.h"

int main(int argc, char** argv) {
  using namespace meme::players;
  return PlayersMain(argc, argv, "shooter", {kIdleArena, kNewArena, kAttentiveArena}, PlayArena);
}
