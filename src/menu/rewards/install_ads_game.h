// Opens the maker's store pages from menu buttons: 1 and 2 its other games, 3 its developer page.
#pragma once

#include "core/reflection.h"

namespace meme {

class InstallAdsGame : public Component {
  MEME_COMPONENT(InstallAdsGame)
 public:
  static void Operations(OperationTable<InstallAdsGame>& ops);

  void InstallGame(int32_t num);
};

}  // namespace meme
