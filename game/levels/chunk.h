// Chunk: marks where a piece of ground ends, from the earlier way of building levels out of
// chunks. The level flow does not use it; it is kept for ground pieces that still carry one.
#pragma once
#include "core/base_behaviour.h"
#include "engine/base/math.h"

namespace QVGameplay {

class Chunk final : public QVCore::BaseBehaviour {
public:
    const Vec3& EndPoint() const { return m_endPoint; }
    void SetEndPoint(const Vec3& endPoint) { m_endPoint = endPoint; }
    void HandleCleanChunks();

private:
    Vec3 m_endPoint{0.0f};
};

}  // namespace QVGameplay
