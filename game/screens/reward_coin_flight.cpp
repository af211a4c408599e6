/*
 * Flies a burst of coins across the screen and counts the reward up on a counter as they land.
 * Wire stores the ends, the counter and the delay that Fly reads later, so it has to come before
 * Launch, which starts Fly. Fly starts one FlyOne per coin, and the two meet in m_landed: a
 * finished FlyOne raises it and Fly polls it.
 */
#include "game/screens/reward_coin_flight.h"

#include <algorithm>

#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/render/presentation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "toolkit/audio/audio_sound_list.h"
#include "toolkit/ui/coin_widget.h"

void RewardCoinFlight::Wire(RectTransform* from, RectTransform* to, QVGameplay::CoinWidget* counter, float startDelay) {
    m_from = from;
    m_to = to;
    m_counter = counter;
    m_startDelay = startDelay;
}

void RewardCoinFlight::Launch(int64_t reward, int64_t balance) {
    if (!Presentation::Drawn() || reward <= 0) return;
    StartRoutine(Fly(reward, balance));
}

// The card's own layout places both ends, so the flight starts once the card has been laid out
// at its full size.
Routine RewardCoinFlight::Fly(int64_t reward, int64_t balance) {
    co_await RealSeconds(m_startDelay);
    // Looked up after the wait, because the rects may have gone in the meantime; without them no
    // coin flies and the counter stays untouched.
    const RectTransform* from = m_from.Get();
    const RectTransform* to = m_to.Get();
    const RectTransform* self = GetComponent<RectTransform>();
    if (!from || !to || !self) co_return;
    // The coins are placed from this rect's minimum corner, so both centres become offsets from
    // it.
    const Vec2 origin = self->Rect().Min();
    for (int i = 0; i < COINS; ++i) {
        StartRoutine(FlyOne(from->Rect().Center() - origin, to->Rect().Center() - origin));
        co_await RealSeconds(STAGGER_SECONDS);
    }
    // Each landing shows its share; the last lands on the whole reward, whatever the rounding.
    int shown = 0;
    // Works from the number landed, so two landings in one frame make one step. A reward of 100
    // adds 12, then 25, then 37, up to 100.
    while (shown < COINS) {
        if (m_landed > shown) {
            shown = m_landed;
            if (QVGameplay::CoinWidget* counter = m_counter.Get()) counter->SetValue(balance + reward * shown / COINS, true);
        }
        co_await NextFrame();
    }
}

Routine RewardCoinFlight::FlyOne(Vec2 from, Vec2 to) {
    Image* coin = UiFactory::CreateImage(GetGameObject().GetScene(), "FlyingCoin", &GetTransform(), SpriteId::Coin, Vec4(1.0f));
    coin->SetRaycastTarget(false);
    RectTransform* rect = coin->GetComponent<RectTransform>();
    rect->Pin(Vec2(0.0f), Vec2(COIN_SIZE), from);
    float t = 0.0f;
    while (t < 1.0f) {
        co_await NextFrame();
        t = std::min(t + Time::UnscaledDeltaTime() / FLIGHT_SECONDS, 1.0f);
        // Smoothstep, slow at both ends; the bow below is 0 at t = 0 and t = 1 and reaches
        // ARC_HEIGHT at t = 0.5.
        const float eased = t * t * (3.0f - 2.0f * t);
        const float bow = 4.0f * t * (1.0f - t) * ARC_HEIGHT;
        rect->SetAnchoredPosition(from + (to - from) * eased + Vec2(0.0f, bow));
        rect->SetSizeDelta(Vec2(COIN_SIZE * (1.0f - 0.3f * eased)));
    }
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::COIN_ARRIVED);
    ++m_landed;
    Destroy(&coin->GetGameObject());
}
