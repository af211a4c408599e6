// PopUpFrame: the one look our pop-ups share, so every template builds it the same way: its own
// canvas over every screen, a dimmed "Backdrop" that takes every press, and a centred white
// "Card" with rounded corners for the content. The frame's animator plays "Intro" (the backdrop
// fades in while the card rises and grows in with a short ease-out) and "Outro" (the backdrop
// fades as the card shrinks away), in real time so a pop-up still moves while the game is paused.
#pragma once
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/base/curve.h"
#include "engine/base/math.h"

class GameObject;
class Scene;
class Transform;

namespace QVCore::PopUpFrame {

constexpr int SORTING_ORDER = 100;        // over every screen
constexpr float BACKDROP_ALPHA = 0.6f;
constexpr float BACKDROP_BLEED = 80.0f;   // canvas units past each screen edge
constexpr float INTRO_SECONDS = 0.3f;
constexpr float OUTRO_SECONDS = 0.25f;

// Quadratic ease-out as a Hermite span: full speed at the start, at rest at the end.
Curve EaseOut(float seconds, float from, float to);

AnimationClipPtr Intro();   // named PopUpBase::ANIM_INTRO
AnimationClipPtr Outro();   // named PopUpBase::ANIM_OUTRO

struct Parts {
    GameObject* root = nullptr;   // carries the canvas, the animator and the UIAnimator
    Transform* card = nullptr;
};
// The caller adds its pop-up component to the root and its content to the card.
Parts Build(Scene& scene, std::string name, Transform* parent, Vec2 cardSize);

}  // namespace QVCore::PopUpFrame
