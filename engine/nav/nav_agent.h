// NavAgent: moves its object over the baked navigation mesh towards a destination, steering
// around the other agents and the enabled obstacles. While enabled its object follows the crowd
// agent (a gameplay move of the object moves the agent with it); disabled, it leaves the crowd
// and its object stays where it is. A destination set while disabled is kept for when it is
// enabled again.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/component.h"

class NavAgent final : public Component {
public:
    void SetDestination(const Vec3& destination);
    const Vec3& Destination() const { return m_destination; }
    bool HasDestination() const { return m_hasDestination; }
    void ResetPath();   // stop and forget the destination

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    float AngularSpeed() const { return m_angularSpeed; }     // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);

    Vec3 Velocity() const { return m_velocity; }
    // Straight-line distance left to the destination; 0 with none.
    float RemainingDistance() const;
    // On the mesh and moving or arrived; false while off the mesh (or not enabled).
    bool IsOnNavMesh() const { return m_onMesh; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DetourNavWorld;
    void Changed();

    Vec3 m_destination{0.0f};
    bool m_hasDestination = false;
    bool m_destinationChanged = false;
    bool m_settingsChanged = false;
    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Vec3 m_velocity{0.0f};
    bool m_onMesh = false;
};
