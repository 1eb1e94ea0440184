// Plays the flyer with the scripted players of flyer_players.h and prints how long their runs last
// and what they pay (tools/players_main.h).
#include "tools/flyer_players.h"

#include "tools/players_main.h"

int main(int argc, char** argv) {
  using namespace meme::players;
  return PlayersMain(argc, argv, "flyer", {kNewFlyer, kAttentiveFlyer}, PlayFlyer);
}
