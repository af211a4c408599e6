// The soldier's four named animations, as rotation and position tracks on the figure's parts. None
// of them touches the right arm: that arm is the weapon arm, swung by the soldier itself.
#pragma once
#include "engine/anim/animation_clip.h"

namespace SoldierAnimations {

AnimationClipPtr LegsIdle();
AnimationClipPtr RunLegs();
AnimationClipPtr Celebration();
AnimationClipPtr IdleReady();

}  // namespace SoldierAnimations
