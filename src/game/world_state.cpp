// The World to and from its state value, both through the one list of the match's members.
#include "game/match_members.h"
#include "game/world.h"
#include "objects/furniture.h"

namespace {

RectangleNode& Splat(const GroupNode& splats, std::size_t i) { return *static_cast<RectangleNode*>(splats.nodes[i]); }

// Copies each part of the world into its member of the state.
struct Saver {
  template <class T, class U>
  void operator()(T& member, const U* part) {
    member = *part;
  }
  void Retired(int) {}
  void Retired(bool) {}
  void Splats(std::vector<SplatState>& splats, bool& lastSplatIsNew, const World* world) {
    splats.resize(world->splats.nodes.size());
    for (std::size_t i = 0; i < splats.size(); ++i) {
      match_members::VisitSplat(*this, splats[i], &Splat(world->splats, i));
    }
    lastSplatIsNew = world->newSplat != nullptr;
  }
  void Random(RandomState& random, const RandomGenerator* generator) { random = generator->Save(); }
};

// Copies each member of the state into its part of the world.
struct Restorer {
  template <class T, class U>
  void operator()(const T& member, U* part) {
    *part = member;
  }
  void Retired(int) {}
  void Retired(bool) {}
  // Splats only come and go as a whole list, so the nodes already there are kept and moved.
  void Splats(const std::vector<SplatState>& splats, bool lastSplatIsNew, World* world) {
    GroupNode& nodes = world->splats;
    while (nodes.nodes.size() > splats.size()) {
      delete nodes.nodes.back();
      nodes.nodes.pop_back();
    }
    while (nodes.nodes.size() < splats.size()) nodes.AddNode(MakeSplat(Vec3{}).release());
    for (std::size_t i = 0; i < splats.size(); ++i) match_members::VisitSplat(*this, splats[i], &Splat(nodes, i));
    world->newSplat = lastSplatIsNew && !splats.empty() ? &Splat(nodes, splats.size() - 1) : nullptr;
  }
  void Random(const RandomState& random, RandomGenerator* generator) { generator->Restore(random); }
};

}  // namespace

void World::SaveState(MatchState& out) const {
  Saver saver;
  match_members::VisitMatch(saver, out, this);
}

void World::RestoreState(const MatchState& state) {
  Restorer restorer;
  match_members::VisitMatch(restorer, state, this);
}
