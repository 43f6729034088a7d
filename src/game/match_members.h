// Every member of the match's state, listed once: saving, restoring and hashing all walk this list, so
// they cannot disagree. Each member comes with the part of the World it is saved from and restored to;
// that part is null when only the state is walked (the hash). The order is the hash's.
//
// A visitor has operator()(stateMember, worldPart*) for each pair, Retired(value) for a slot only the
// hash still holds, Splats(splats, lastSplatIsNew, world*) for the splat list, which comes and goes
// as a whole, and Random(state, generator*) for the generator's place.
#pragma once

#include "game/world.h"
#include "objects/texture_numbers.h"

namespace match_members {

template <class V, class S, class R>
void VisitRobot(V& v, S& s, R* r) {
  v(s.body, r ? &r->body : nullptr);
  v(s.kicker, r ? &r->kicker->body : nullptr);
  v(s.redLight, r ? &r->redLight->body : nullptr);
  v(s.blueLight, r ? &r->blueLight->body : nullptr);
  v(s.radar, r ? &r->radar->body : nullptr);
  v(s.velocity, r ? &r->velocity : nullptr);
  v(s.kickTimer, r ? &r->kickTimer : nullptr);
  v(s.bodyTexture, r ? &r->bodyQuad->textureIndex : nullptr);
  v(s.alive, r ? &r->alive : nullptr);
  v(s.kicking, r ? &r->kicking : nullptr);
  v(s.turningLeft, r ? &r->turningLeft : nullptr);
  v(s.turningRight, r ? &r->turningRight : nullptr);
}

template <class V, class S, class B>
void VisitBall(V& v, S& s, B* b) {
  v(s.centre, b ? &b->points[0] : nullptr);
  v(s.rim, b ? &b->points[1] : nullptr);
  v(s.velocity, b ? &b->velocity : nullptr);
  v(s.visible, b ? &b->visible : nullptr);
}

template <class V, class S, class B>
void VisitBomber(V& v, S& s, B* b) {
  v(s.body, b ? &b->body : nullptr);
  v(s.shadow, b ? &b->shadow->body : nullptr);
  v(s.plane, b ? &b->plane->body : nullptr);
  v(s.velocity, b ? &b->velocity : nullptr);
  v(s.dropTimer, b ? &b->dropTimer : nullptr);
  v(s.active, b ? &b->active : nullptr);
  v(s.dropBomb, b ? &b->dropBomb : nullptr);
}

template <class V, class S, class B>
void VisitBanner(V& v, S& s, B* b) {
  v(s.body, b ? &b->body : nullptr);
  v(s.counter, b ? &b->counter : nullptr);
  v(s.image, b ? &b->image : nullptr);
  v(s.pictureTexture, b ? &b->picture->textureIndex : nullptr);
  v(s.growth, b ? &b->growth : nullptr);
}

// One splat by its node (what a visitor's Splats walks for each).
template <class V, class S, class N>
void VisitSplat(V& v, S& s, N* n) {
  v(s.start, n ? &n->points[0] : nullptr);
  v(s.corner, n ? &n->points[1] : nullptr);
}

template <class V, class S, class C>
void VisitCounters(V& v, S& s, C* c) {
  v(s.pauseCountdown, c ? &c->pauseCountdown : nullptr);
  v(s.respawnCounter, c ? &c->respawnCounter : nullptr);
  v(s.goalCounter, c ? &c->goalCounter : nullptr);
  v(s.winCounter, c ? &c->winCounter : nullptr);
}

// S is MatchState or const MatchState, W is World or const World (null: the state alone).
template <class V, class S, class W>
void VisitMatch(V& v, S& s, W* w) {
  VisitRobot(v, s.robots[0], w ? &w->robot1 : nullptr);
  VisitRobot(v, s.robots[1], w ? &w->robot2 : nullptr);
  VisitBall(v, s.ball, w ? &w->ball : nullptr);
  VisitBomber(v, s.bomber, w ? &w->bomber : nullptr);
  VisitBanner(v, s.banner, w ? &w->banner : nullptr);
  v.Splats(s.splats, s.lastSplatIsNew, w);
  // Once the flash's picture, which only drawing sets: hashed as a state between ticks always had it.
  v.Retired(kTextureTransparent);
  v(s.score[0], w ? &w->score[0] : nullptr);
  v(s.score[1], w ? &w->score[1] : nullptr);
  v(s.bomberCooldown, w ? &w->bomberCooldown : nullptr);
  v(s.bomberChance, w ? &w->bomberChance : nullptr);
  v(s.zoom, w ? &w->zoom : nullptr);
  v(s.goalScorer, w ? &w->goalScorer : nullptr);
  VisitCounters(v, s.counters, w ? &w->counters : nullptr);
  v(s.paused, w ? &w->paused : nullptr);
  // Once the step's two contact flags, which never outlive a step.
  v.Retired(false);
  v.Retired(false);
  v.Random(s.random, w ? &w->random : nullptr);
}

}  // namespace match_members
