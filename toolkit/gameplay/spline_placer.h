// SplinePlacer: dresses a spline with copies of a template, evenly by parameter, once before the
// first frame. Density is the number of copies per whole spline (3.5 places four: at 0, 1/3.5, ...),
// each a child of the placer, optionally turned to face along the spline.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "toolkit/gameplay/direction_vector.h"
#include "toolkit/gameplay/spline.h"

namespace QVGameplay {

class SplinePlacer final : public Component {
public:
    using DirectionVector = QVGameplay::DirectionVector;

    SplinePlacer(Spline* spline, float density, TemplateBuilder objectToSpawn, bool faceDirection = false,
                 DirectionVector rotationDirection = DirectionVector::UP)
        : m_spline(spline),
          m_density(density),
          m_objectToSpawn(std::move(objectToSpawn)),
          m_faceDirection(faceDirection),
          m_rotationDirection(rotationDirection) {}

    void Start() override;

private:
    Ref<Spline> m_spline;
    float m_density = 3.0f;
    TemplateBuilder m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

}  // namespace QVGameplay
