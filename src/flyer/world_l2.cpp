#include "flyer/world_l2.h"

#include "platform/engine.h"

namespace meme {

void LetSpawnerL2::VisitFields(FieldVisitor& v) {
  v("let", let);
  v("time", time);
}

void LetSpawnerL2::Start() { StartCoroutine(Spawner()); }

Routine LetSpawnerL2::Spawner() {
  for (;;) {
    co_await WaitForSeconds{time};
    const float r = scene().engine().random().Range(kLowestY, kHighestY);
    if (const GameObject* original = let.get()) scene().Instantiate(*original, {kSpawnX, r}, 0.f);
  }
}

void LetMoveL2::VisitFields(FieldVisitor& v) { v("speed", speed); }

void LetMoveL2::Update() {
  GameObject& o = gameObject();
  o.SetPosition(o.position() + Vec2{-speed * scene().engine().time().deltaTime(), 0.f});
  if (o.position().x < kRemoveBelowX) scene().Destroy(o);
}

void ParallaxL2::VisitFields(FieldVisitor& v) {
  v("speed", speed);
  v("endX", endX);
  v("startX", startX);
}

void ParallaxL2::Update() {
  GameObject& o = gameObject();
  o.SetPosition(o.position() - o.right() * (speed * scene().engine().time().deltaTime()));
  if (o.position().x <= endX) o.SetPosition({startX, o.position().y});
}

}  // namespace meme
