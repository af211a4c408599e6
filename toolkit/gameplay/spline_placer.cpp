/*
 * Checks its inputs, then steps a spline parameter from 0 and instantiates the template at each
 * step under this object's transform. The checks come before the first copy, so a refused setup
 * adds nothing to the scene.
 */
#include "toolkit/gameplay/spline_placer.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace QVGameplay {

void SplinePlacer::Start() {
    const std::string& name = GetGameObject().Name();
    if (!m_spline) {
        Log::Error("Spline is null (SplinePlacer on \"", name, "\")");
        return;
    }
    if (!m_objectToSpawn) {
        Log::Error("Object to spawn on spline is null (SplinePlacer on \"", name, "\")");
        return;
    }
    // An infinite density would keep the loop below from ever ending, and NaN would slip past the
    // sign test.
    if (!std::isfinite(m_density)) {
        Log::Error("SplinePlacer on \"", name, "\": density ", m_density, " refused; it must be a finite number");
        return;
    }
    if (m_density <= 0.0f) return;
    Scene& scene = GetGameObject().GetScene();
    const float step = 1.0f / m_density;
    float x = 0.0f;
    for (int k = 1;; ++k, x += step) {
        GameObject* copy = scene.Instantiate(m_objectToSpawn, &GetTransform());
        if (copy) {
            Transform& placed = copy->GetTransform();
            placed.SetPositionAndRotation(m_spline->GetPoint(x), Rotation::Identity());
            if (m_faceDirection) {
                placed.SetRotation(Rotation::LookRotation(m_spline->GetVelocity(x),
                                                          AxisOf(GetTransform(), m_rotationDirection)));
            }
        }
        // Tested after placing, so density 0.5 still gets one pass, and 3 gets three, at 0, 1/3
        // and 2/3.
        if (!(m_density > static_cast<float>(k))) break;
    }
}

}  // namespace QVGameplay
