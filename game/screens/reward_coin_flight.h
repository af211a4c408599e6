// RewardCoinFlight: the level's reward seen arriving. Once the level-complete card has grown in, a
// handful of coins leave the reward's coin one after another and fly in an arc to the card's own
// coin counter, which counts up by a share of the reward as each lands. It only shows: the reward
// is paid on continue, as ever, and the counter then already reads the balance it is paid to. A
// run that does not draw has no flight.
#pragma once
#include <cstdint>

#include "core/base_behaviour.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class RectTransform;

namespace QVGameplay {
class CoinWidget;
}

class RewardCoinFlight final : public QVCore::BaseBehaviour {
public:
    static constexpr int COINS = 8;
    static constexpr float STAGGER_SECONDS = 0.08f;
    static constexpr float FLIGHT_SECONDS = 0.55f;
    static constexpr float ARC_HEIGHT = 160.0f;   // canvas units the path bows up by at its middle
    static constexpr float COIN_SIZE = 84.0f;

    // from: the reward's coin; to: the counter's icon; both laid out under this screen.
    void Wire(RectTransform* from, RectTransform* to, QVGameplay::CoinWidget* counter, float startDelay);
    // The reward to show arriving on top of the balance it is paid to (nothing when not drawn).
    void Launch(int64_t reward, int64_t balance);

private:
    Routine Fly(int64_t reward, int64_t balance);
    Routine FlyOne(Vec2 from, Vec2 to);

    Ref<RectTransform> m_from;
    Ref<RectTransform> m_to;
    Ref<QVGameplay::CoinWidget> m_counter;
    float m_startDelay = 0.0f;
    int m_landed = 0;
};
