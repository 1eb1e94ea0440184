// The store's notices (ProgressStore::TakeNotices) in the words the player reads across the screen.
#pragma once

#include <string>

#include "store/progress_store.h"

namespace meme {

// What the player is told of a store notice.
std::string Describe(const ProgressStore::Notice& notice);

}  // namespace meme
