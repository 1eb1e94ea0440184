#include "shooter/ray_bullet_l3.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace meme {

void RayBulletL3::Start() {
  Invoke([this] { DestroyBullet(); }, lifeTime);
}

void RayBulletL3::Update() {
  GameObject& o = gameObject();
  if (auto hit = scene().physics().Raycast(o.position(), o.up(), distance, whatIsSolid)) {
    Hit(hit->collider->gameObject());
    DestroyBullet();
  }
  o.SetPosition(o.position() + o.up() * (speed * scene().engine().time().deltaTime()));
}

void RayBulletL3::DestroyBullet() { scene().Destroy(gameObject()); }

}  // namespace meme
