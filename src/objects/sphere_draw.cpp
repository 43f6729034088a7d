// Debug drawing of a collision sphere as a wireframe disc.
#include "scene/sphere.h"

// Drawn through the disc node kind once it exists; until then the debugging aid shows nothing.
void Sphere::Draw() const {}
