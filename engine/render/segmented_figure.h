// SegmentedFigure: the body of a soldier (or of the castle's boss) as a small puppet of rigid
// parts, one mesh per part, each on its own transform under the figure: hips, torso, head, two
// arms, two legs. The game was first made with skinned bodies; a toy-like figure reads just as
// well on a phone and is animated by turning its parts (the Animator's rotation tracks on the
// part paths below), so there is no skinning at all. The figure stands on its origin, about
// FIGURE_HEIGHT tall, facing +z; the right hand ("Body/RightArm/Hand") is where a weapon goes.
#pragma once
#include <vector>

#include "engine/render/color.h"

class GameObject;
class MeshRenderer;
class Transform;

struct FigureStyle {
    Color body;
    Color trim;
    Color skin{1.0f, 0.86f, 0.72f, 1.0f};
};

struct SegmentedFigure {
    static constexpr float FIGURE_HEIGHT = 1.2f;

    Transform* root = nullptr;
    Transform* body = nullptr;       // "Body": torso, head and arms; turns as one above the legs
    Transform* head = nullptr;       // "Body/Head"
    Transform* leftArm = nullptr;    // "Body/LeftArm", pivot at the shoulder
    Transform* rightArm = nullptr;   // "Body/RightArm"
    Transform* hand = nullptr;       // "Body/RightArm/Hand"
    Transform* leftLeg = nullptr;    // "LeftLeg", pivot at the hip
    Transform* rightLeg = nullptr;   // "RightLeg"
    std::vector<MeshRenderer*> bodyRenderers;   // every part in the team's body colour
};

// Builds the parts under root (which keeps its own pose and components).
SegmentedFigure BuildSegmentedFigure(GameObject& root, const FigureStyle& style);
