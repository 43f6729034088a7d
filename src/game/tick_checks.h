// What a tick takes and leaves, checked in Debug and sanitizer builds (see base/check.h).
#pragma once

struct TickCommands;
class World;

// The record is one a keyboard, a replay or a peer could have made.
void CheckTickRecord(const TickCommands& commands);
// After a step: the scores where the rules keep them, every moving part at a finite place and speed.
void CheckSteppedWorld(const World& world);
