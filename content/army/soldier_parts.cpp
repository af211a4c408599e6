#include "content/army/soldier_parts.h"

#include "content/army/palette.h"
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/army/health_bar.h"

namespace {

SpriteRenderer* Sprite(Scene& scene, const char* name, Transform& parent, SpriteShape shape, const Vec2& size,
                       const Color& color, const Vec3& position) {
    GameObject* object = scene.CreateGameObject(name, &parent);
    object->GetTransform().SetLocalPosition(position);
    return object->AddComponent<SpriteRenderer>(shape, size, color);
}

// Plays its animator's one state each time the object is switched on.
class PlayOnEnable final : public Component {
public:
    explicit PlayOnEnable(std::string state) : m_state(std::move(state)) {}
    void OnEnable() override {
        if (Animator* animator = GetComponent<Animator>()) animator->Play(m_state);
    }

private:
    std::string m_state;
};

// The sparks rise and fade once and the effect switches itself off, ready to show again.
AnimationClipPtr SparkClip() {
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>("Sparkle", 0.6f, false);
        for (int i = 0; i < 6; ++i) {
            const float angle = static_cast<float>(i) * 60.0f * Mathf::DEG2RAD;
            const Vec3 out(0.5f * std::cos(angle), 0.0f, 0.5f * std::sin(angle));
            const std::string path = "Spark" + std::to_string(i);
            clip->AddLinearTrack(path, AnimProperty::LocalPosition,
                                 {{0.0f, {0.0f, 0.4f, 0.0f, 0}}, {0.6f, {out.x, 1.3f, out.z, 0}}});
            clip->AddLinearTrack(path, AnimProperty::Alpha, {{0.0f, {1, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}});
        }
        clip->AddLinearTrack("", AnimProperty::Active, {{0.0f, {1, 0, 0, 0}}, {0.59f, {1, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}});
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

}  // namespace

GameObject* BuildHealthBar(Scene& scene, Transform& soldier, const Color& fill) {
    GameObject* bar = scene.CreateGameObject("HealthBar", &soldier);
    bar->GetTransform().SetLocalPosition({0.0f, SoldierParts::HEALTH_BAR_HEIGHT, 0.0f});
    const float w = SoldierParts::HEALTH_BAR_WIDTH;
    const float h = SoldierParts::HEALTH_BAR_THICKNESS;
    // Back to front along the bar's forward axis, which points away from the camera.
    Sprite(scene, "Outline", bar->GetTransform(), SpriteShape::Rect, {w + 0.06f, h + 0.06f}, Palette::OUTLINE, {0, 0, 0.002f});
    Sprite(scene, "Back", bar->GetTransform(), SpriteShape::Rect, {w, h}, Colors::Hex("#3B4A66"), {0, 0, 0.001f});
    SpriteRenderer* fillSprite = Sprite(scene, "Fill", bar->GetTransform(), SpriteShape::Rect, {w, h}, fill, {0, 0, 0});
    bar->AddComponent<HealthBar>(fillSprite, w);
    bar->SetActive(false);
    return bar;
}

GameObject* BuildSelectionRing(Scene& scene, Transform& soldier) {
    SpriteRenderer* ring = Sprite(scene, "SelectionRing", soldier, SpriteShape::Ring, {1.1f, 1.1f},
                                  Colors::WithAlpha(Palette::GOLD, 0.95f), {0.0f, 0.02f, 0.0f});
    ring->SetRingThickness(0.18f);
    ring->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Gold alone is lost on the sand of the path: a dark band a little wider than the ring frames
    // it. It lies just under the ring (the ring's local z points down), so it is drawn first.
    SpriteRenderer* outline = Sprite(scene, "Outline", ring->GetTransform(), SpriteShape::Ring, {1.22f, 1.22f},
                                     Colors::WithAlpha(Palette::OUTLINE, 0.6f), {0.0f, 0.0f, 0.005f});
    outline->SetRingThickness(0.3f);
    ring->GetGameObject().SetActive(false);
    return &ring->GetGameObject();
}

GameObject* BuildEquippedEffect(Scene& scene, Transform& soldier) {
    GameObject* effect = scene.CreateGameObject("EquippedEffect", &soldier);
    for (int i = 0; i < 6; ++i) {
        Sprite(scene, ("Spark" + std::to_string(i)).c_str(), effect->GetTransform(), SpriteShape::SoftDisc, {0.22f, 0.22f},
               Palette::GOLD, {0.0f, 0.4f, 0.0f});
    }
    auto* animator = effect->AddComponent<Animator>();
    animator->AddState("Sparkle", SparkClip());
    effect->AddComponent<PlayOnEnable>("Sparkle");
    effect->SetActive(false);
    return effect;
}
