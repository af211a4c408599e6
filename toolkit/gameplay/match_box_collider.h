// MatchBoxCollider: an authoring mark on objects whose box collider was fitted to their mesh by
// hand-made tooling. It does nothing while the game runs.
#pragma once
#include "engine/scene/component.h"

namespace QVGameplay {

class MatchBoxCollider final : public Component {};

}  // namespace QVGameplay
