// The shooter's component types, for the scene files and the driver.
#pragma once

namespace meme {

class ComponentRegistry;

void RegisterShooterComponents(ComponentRegistry& registry);

}  // namespace meme
