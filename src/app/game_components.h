// Every component type the game's scene files may name.
#pragma once

#include "core/reflection.h"

namespace meme {

class Engine;

void RegisterGameComponents(ComponentRegistry& registry);
// Content the scenes draw on: the roster's pictures (from assets/heroes.json).
void RegisterGameContent(Engine& engine);

}  // namespace meme
