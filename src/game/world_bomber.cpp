// The bomber: the roll for a flight, its start, its course over the field and the bombs it drops.
#include "game/world.h"
#include "rules/match_rules.h"

// The random number is drawn on every step, whether or not it is used.
void World::RollBomber() {
  const float x = random.UpTo(1.0f);
  bomberCooldown -= 1;
  if (bomberCooldown < 0 && x < bomberChance * rules::kBomberChancePerStep) {
    TrySpawnBomber();
    bomberCooldown = rules::kBomberRetryCooldown;
  }
}

// Side 1 comes in over the top edge, side 0 over the bottom edge.
void World::TrySpawnBomber() {
  if (!(score[0] >= rules::kBomberScore || score[1] >= rules::kBomberScore) || bomber.active) return;
  const float a = random.Range(0.0f, 90.0f);
  const float b = random.Range(-10.0f, 50.0f);
  const int side = a < 45.0f ? 1 : 0;
  bomber.SetHeading(a + static_cast<float>(180 * side));
  bomber.body.SetPosition(b - 15.0f, static_cast<float>(50 * side - 40), 0.0f);
  bomber.active = true;
  bomber.Launch();
}

void World::FlyBomber() {
  if (!bomber.active) return;
  bomber.TickDropTimer();
  bomber.Move();
  const float x = bomber.body.GetX();
  const float y = bomber.body.GetY();
  if (y > rules::kBomberLeavesAbove || y < rules::kBomberLeavesBelow || x < rules::kBomberLeavesLeft) bomber.active = false;
}

// The bomb falls where the plane stood on the releasing step; the splat trashes what it touches.
void World::DropBomb() {
  if (!bomber.dropBomb) return;
  bomber.dropBomb = false;
  const Vec3& position = bomber.body.GetPosition();
  const Vec3& pivot = bomber.plane->body.GetPivot();
  newSplat = MakeSplat(Vec3{position.x + pivot.x, position.y + pivot.y, 0.0f}).release();
  splats.AddNode(newSplat);

  SphereSet splatSpheres;
  newSplat->GetSpheres(splatSpheres);
  Vec3 delta;
  float distance = 0.0f;
  if (splatSpheres.FindContact(robot1Spheres_, delta, distance)) robot1.SetTrashed(true);
  if (splatSpheres.FindContact(robot2Spheres_, delta, distance)) robot2.SetTrashed(true);
  Emit(MatchEventKind::BombFell);
}
