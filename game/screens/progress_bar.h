// ProgressBar: how far the player is through the stages of the level: a filled bar with a pip at
// each boundary between stages. When a stage is cleared the fill glides to the new share over
// 1.5 s of game time (it stands still while the game is paused). The pips are placed for the
// level loaded when the bar starts and placed again when a level is built while it lives: the
// game opens its first game screen before the first level is built, and a bar that kept the pips
// of no level would show a full bar without stages.
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

class Image;
class RectTransform;
class StageController;

class ProgressBar final : public Component {
public:
    static constexpr float FILL_SECONDS = 1.5f;

    ProgressBar(RectTransform* blueBarRect, Image* blueBarImage, TemplateBuilder pipTemplate)
        : m_blueBarRect(blueBarRect), m_blueBarImage(blueBarImage), m_pipTemplate(std::move(pipTemplate)) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static float GetRatio();

private:
    void OnStageCleared(StageController* stage);
    void OnLevelGenerated();
    void UpdateProgressBar();
    void PositionPips();
    Routine Fill();

    Ref<RectTransform> m_blueBarRect;
    Ref<Image> m_blueBarImage;
    TemplateBuilder m_pipTemplate;
    std::vector<Ref<GameObject>> m_pips;
};
