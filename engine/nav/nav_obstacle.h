// NavObstacle: a standing thing the agents steer around while it is enabled (a soldier who stops
// to fight). It does not cut the baked mesh; the crowd avoids it as it avoids a still agent.
#pragma once
#include "engine/scene/component.h"

class NavObstacle final : public Component {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DetourNavWorld;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_changed = false;
};
