// Every component type the game's scene files may name.
#pragma once

#include "platform/reflection.h"

namespace meme {

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace meme
