// Match positions shared by the tests, the benchmarks and anyone reproducing a situation by hand.
#pragma once

class World;

namespace scenarios {

// The position right after construction: robots on their spots, the ball on its spot, nothing moving.
void KickOff(World& world);
// Everything at once: the robots side by side and touching, the ball on robot 1's kicker,
// a bomber flying over the field and 50 splats on it (added once; the call can be repeated).
void BusyPosition(World& world);
// The ball about to cross the right goal line just below the mouth, so the line turns it back.
void ShotOnTheGoalLine(World& world);
// The ball about to roll into the right goal: player 1 scores on the next step.
void ShotIntoTheRightGoal(World& world);
// Player 1 at 3 goals and a bomber just launched from the top edge (a = 30, b = 20).
void BomberRun(World& world);

constexpr int kBusySplats = 50;

}  // namespace scenarios
