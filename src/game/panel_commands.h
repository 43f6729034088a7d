// What the control panel's Restart, Pause and Sound controls do to the match; the simulator shares them.
#pragma once

class World;

// Clears the pause, then restarts the match from 0 : 0 with the opening zoom.
void PressRestart(World& world, bool& paused);
void PressPause(bool& paused);
// soundEnabled follows the check box, which toggles itself.
void ClickSound(World& world, bool& soundEnabled);
