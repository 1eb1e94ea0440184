#include "app/game_components.h"

#include "app/showcase.h"

namespace meme {

void RegisterGameComponents(ComponentRegistry& r) {
  r.Add<Spinner>();
  r.Add<ContactCounter>();
  r.Add<ShowcaseController>();
}

}  // namespace meme
