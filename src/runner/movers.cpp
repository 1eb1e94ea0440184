#include "runner/movers.h"

#include "platform/engine.h"
#include "runner/player.h"

namespace meme {

namespace {

// One frame of a mover: slide while the hero lives, and leave past the limit whatever the health.
void MoveWithWorld(Component& mover, const Ref<Player>& player, int32_t& playerHp, float speed, Vec2 dir,
                   float limitX) {
  GameObject& o = mover.gameObject();
  playerHp = player ? player->GetHearts() : 0;
  if (playerHp > 0) o.SetPosition(o.position() + dir * (speed * mover.scene().engine().time().deltaTime()));
  if (o.position().x < limitX) mover.scene().Destroy(o);
}

void VisitMover(FieldVisitor& v, Ref<Player>& player, int32_t& playerHp, float& speed, Vec2& dir) {
  v("player", player);
  v("playerHp", playerHp);
  v("speed", speed);
  v("dir", dir);
}

Player* ScenePlayer(const Component& c) { return c.scene().FindObjectOfType<Player>(); }

}  // namespace

void MoveCoin::VisitFields(FieldVisitor& v) { VisitMover(v, player, playerHp, speed, dir); }
void MoveCoin::Start() { player = ScenePlayer(*this); }
void MoveCoin::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kMoverLimitX); }

void MoveEnemyT2::VisitFields(FieldVisitor& v) { VisitMover(v, player, playerHp, speed, dir); }
void MoveEnemyT2::Start() { player = ScenePlayer(*this); }
void MoveEnemyT2::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kMoverLimitX); }

void MoveLet::VisitFields(FieldVisitor& v) { VisitMover(v, player, playerHp, speed, dir); }
void MoveLet::Start() { player = ScenePlayer(*this); }
void MoveLet::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kMoverLimitX); }

void MoveVentilation::VisitFields(FieldVisitor& v) { VisitMover(v, player, playerHp, speed, dir); }
void MoveVentilation::Start() { player = ScenePlayer(*this); }
void MoveVentilation::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kMoverLimitX); }

void MoveFon::VisitFields(FieldVisitor& v) {
  v("player", player);
  v("speed", speed);
  v("dir", dir);
  v("playerHp", playerHp);
}
void MoveFon::Start() { player = ScenePlayer(*this); }
void MoveFon::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kBackgroundLimitX); }

void Paralax::VisitFields(FieldVisitor& v) {
  v("speed", speed);
  v("endX", endX);
  v("startX", startX);
}

void Paralax::Update() {
  GameObject& o = gameObject();
  o.SetPosition(o.position() - o.right() * (speed * scene().engine().time().deltaTime()));
  if (o.position().x <= endX) o.SetPosition({startX, o.position().y});
}

}  // namespace meme
