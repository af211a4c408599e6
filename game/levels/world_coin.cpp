/*
 * Config places the coin where the enemy died as seen on screen and stores the callback; Update
 * then moves it towards the landing area until its timer passes MIN_T. After that it plays the
 * arrival sound, runs the callback and destroys its object.
 */
#include "game/levels/world_coin.h"

#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/stereo_pan.h"
#include "toolkit/audio/audio_sound_list.h"

void WorldCoin::Config(const Vec3& enemyDeathPoint, std::function<void()> callback) {
    if (Camera* camera = Camera::Main()) {
        Vec3 screen = camera->WorldToScreenPoint(enemyDeathPoint);
        // Only the depth is replaced, so the coin keeps the enemy's screen position.
        screen.z = CANVAS_DIST_FROM_CAMERA;
        GetTransform().SetPosition(camera->ScreenToWorldPoint(screen));
        if (GetTransform().Parent() == &camera->GetTransform()) GetTransform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));   // face on
    }
    m_zPositon = GetTransform().LocalPosition().z;
    m_coinMoveComplete = std::move(callback);
}

void WorldCoin::Update() {
    if (m_paid) return;
    if (m_coinMovementT <= MIN_T) {
        // The timer runs even with no landing area, so the kill is still paid.
        m_coinMovementT += Time::DeltaTime();
        Transform* landing = GameManager::HasInstance() ? GameManager::Instance()->CoinLandArea() : nullptr;
        if (landing) {
            // Starting from the current position makes the steps compound: with 0.1 s frames, the
            // first covers 10% of the way and the second 20% of the remaining 90%, leaving 72%.
            GetTransform().SetPosition(Mathf::Lerp(GetTransform().Position(), landing->Position(), m_coinMovementT * MOVEMENT_SPEED));
        }
        return;
    }
    // Paid once: the object goes at the end of the frame, and a second update must not pay again.
    m_paid = true;
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::COIN_ARRIVED, StereoPan::At(GetTransform().Position()));   // at the counter
    if (m_coinMoveComplete) m_coinMoveComplete();
    Destroy(&GetGameObject());
}
