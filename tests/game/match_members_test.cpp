// The list of the match's members against the state's own definition: a member added to the state
// and not to the list fails here, as does a member of one of its parts.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "game/match_members.h"

namespace {

// How many members an aggregate has, without reflection: the most initialisers it accepts, each
// converting to whatever its member is. An array counts once per element.
struct AnyMember {
  template <class T>
  operator T() const;  // only ever named in an unevaluated test
};

template <class T, std::size_t... I>
constexpr bool TakesInitialisers(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

template <class T, std::size_t N = 0>
constexpr std::size_t MemberCount() {
  if constexpr (TakesInitialisers<T>(std::make_index_sequence<N + 1>{})) {
    return MemberCount<T, N + 1>();
  } else {
    return N;
  }
}

struct ThreeMembers {
  int a = 0;
  float b[2] = {};
};
static_assert(MemberCount<ThreeMembers>() == 3, "the count must see every member, an array per element");

// Where each member the list visits lies in the state.
struct Span {
  const char* begin;
  std::size_t size;
};

class MemberRecorder {
 public:
  template <class T>
  void operator()(const T& member, const void*) {
    Note(member);
  }
  void Retired(int) {}
  void Retired(bool) {}
  void Splats(const std::vector<SplatState>& splats, const bool& lastSplatIsNew, const World*) {
    Note(splats);
    for (const SplatState& splat : splats) match_members::VisitSplat(*this, splat, static_cast<const RectangleNode*>(nullptr));
    Note(lastSplatIsNew);
  }
  void Random(const RandomState& random, const RandomGenerator*) { Note(random); }

  // How many visited members lie inside part.
  template <class T>
  std::size_t Within(const T& part) const {
    const char* begin = reinterpret_cast<const char*>(&part);
    std::size_t count = 0;
    for (const Span& s : spans_) count += s.begin >= begin && s.begin + s.size <= begin + sizeof(T);
    return count;
  }
  std::size_t Visited() const { return spans_.size(); }

 private:
  template <class T>
  void Note(const T& member) {
    spans_.push_back(Span{reinterpret_cast<const char*>(&member), sizeof(T)});
  }
  std::vector<Span> spans_;
};

TEST(MatchMembersTest, TheListHoldsEveryMemberOfTheStateAndOfEachOfItsParts) {
  MatchState state;
  state.splats.resize(1);
  MemberRecorder recorder;
  match_members::VisitMatch(recorder, std::as_const(state), static_cast<const World*>(nullptr));

  // The parts the list walks member by member; everything else it visits whole.
  struct Part {
    const char* name;
    std::size_t visited;
    std::size_t members;
  };
  const Part parts[] = {
      {"robots[0]", recorder.Within(state.robots[0]), MemberCount<RobotState>()},
      {"robots[1]", recorder.Within(state.robots[1]), MemberCount<RobotState>()},
      {"ball", recorder.Within(state.ball), MemberCount<BallState>()},
      {"bomber", recorder.Within(state.bomber), MemberCount<BomberState>()},
      {"banner", recorder.Within(state.banner), MemberCount<BannerState>()},
      {"counters", recorder.Within(state.counters), MemberCount<MatchCounters>()},
      {"a splat", recorder.Within(state.splats[0]), MemberCount<SplatState>()},
  };
  std::size_t inParts = 0;
  for (const Part& part : parts) {
    EXPECT_EQ(part.visited, part.members) << part.name << ": a member missing from the list";
    inParts += part.visited;
  }
  // Each part walked member by member stands for one member of the state itself; the splat is an
  // element of the splat list, which is already one.
  const std::size_t wholeParts = std::size(parts) - 1;
  EXPECT_EQ(recorder.Visited() - inParts + wholeParts, MemberCount<MatchState>()) << "a member missing from the list";
  // The generator's place is hashed, saved and restored whole.
  EXPECT_EQ(MemberCount<RandomState>(), 2u) << "the hash adds the generator's state and its seeded flag";
}

// What the list is for: every member it holds reaches the hash, so no two states that differ hash alike.
TEST(MatchMembersTest, ChangingAnyListedMemberChangesTheHash) {
  MatchState base;
  const std::uint64_t hash = base.Hash();
  struct Change {
    const char* name;
    void (*apply)(MatchState&);
  };
  const Change changes[] = {
      {"robot 2's right turn", [](MatchState& s) { s.robots[1].turningRight = true; }},
      {"the ball's rim", [](MatchState& s) { s.ball.rim.y = 1.0f; }},
      {"the bomber's drop", [](MatchState& s) { s.bomber.dropBomb = true; }},
      {"the banner's growth", [](MatchState& s) { s.banner.growth = 2.0f; }},
      {"a splat", [](MatchState& s) { s.splats.push_back(SplatState{}); }},
      {"the scorer", [](MatchState& s) { s.goalScorer = kNobodyScored; }},
      {"the win counter", [](MatchState& s) { s.counters.winCounter = 1; }},
      {"the pause", [](MatchState& s) { s.paused = true; }},
      {"the generator", [](MatchState& s) { s.random.seeded = true; }},
  };
  for (const Change& change : changes) {
    MatchState changed;
    change.apply(changed);
    EXPECT_NE(changed.Hash(), hash) << change.name;
  }
}

}  // namespace
