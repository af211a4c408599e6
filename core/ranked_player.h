// RankedPlayer: one entry of the ranking. It registers itself when it wakes and leaves the ranking
// when destroyed; adding or setting points marks the ranking for re-sorting, Reset does not.
#pragma once
#include <string>

#include "core/base_behaviour.h"

namespace QVGameplay {

class RankedPlayer final : public QVCore::BaseBehaviour {
public:
    const std::string& Name() const { return m_name; }
    int Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    void Init(std::string name, bool isLocalPlayer);
    void ChangeName(std::string name) { m_name = std::move(name); }
    void AddPoints(int points);
    void SetPoints(int points);
    void Reset() { m_points = 0; }

    void Awake() override;
    void OnDestroy() override;

private:
    int m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

}  // namespace QVGameplay
