// Packing a node's colour into the 0xAARRGGBB vertex colour the device takes.
#pragma once

#include "gfx/device.h"

// Each of red, green and blue times 255, truncated, low eight bits kept; alpha is always 0 and
// the fourth component is ignored.
gfx::Color PackVertexColor(const float color[4]);
