// BareReplay: plays a battle's PhysicsLog on Bullet alone, in a world of its own with nothing
// of the engine about it: the objects made, posed and set moving as the log says, the same
// joints, the step, the rays and the box queries. What a step costs here is what the libraries
// cost; the battle benchmark sets the game's tick against it (engine_overhead).
#pragma once
#include <vector>

#include "engine/physics/bullet/physics_log.h"

namespace BareReplay {

// Each step's wall time in ms: the log applied, the step taken, its rays cast and boxes asked about.
std::vector<double> Physics(const PhysicsLog& log);

}  // namespace BareReplay
