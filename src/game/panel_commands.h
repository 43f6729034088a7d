// What the control panel's Restart, Pause and Sound do to the match; every tick applies its record's
// presses through these, first thing.
#pragma once

#include "game/commands.h"

class World;

// Clears the pause, then restarts the match from 0 : 0 with the opening zoom.
void PressRestart(World& world);
void PressPause(World& world);
// Leaves the switch itself to whoever plays the match's sounds.
void ClickSound(World& world);
void ApplyPanelAction(World& world, PanelAction action);
