// The store's notices (ProgressStore::TakeNotices) in the words the player reads across the screen.
#pragma once

#include <string>

#include "core/i18n.h"
#include "store/progress_store.h"

namespace meme {

// What the player is told of a store notice, in the language shown.
std::string Describe(const ProgressStore::Notice& notice, const Translations& texts);

}  // namespace meme
