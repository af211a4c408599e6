/*
 * Shows progress through the level's stages as a filled bar with a pip at each boundary between
 * stages. Start and each newly generated level set the fill at once and rebuild the pips, whereas
 * a cleared stage starts the Fill routine, which eases the bar to the new ratio over FILL_SECONDS.
 */
#include "game/screens/progress_bar.h"

#include <algorithm>

#include "engine/base/game_clock.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/gameplay_events.h"
#include "game/screens/level_flow.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

float ProgressBar::GetRatio() {
    const int count = LevelFlow::ActiveStageCount();
    if (count <= 0) return 0.0f;   // no level built yet
    // Stages count from zero, so stage 0 of 4 fills a quarter and stage 3 the whole bar.
    return static_cast<float>(QVGameplay::GameProgressManager::CurrentStage() + 1) / static_cast<float>(count);
}

void ProgressBar::Awake() {
    GameplayEvents::StageClearedEvent.Subscribe<&ProgressBar::OnStageCleared>(this);
    GameplayEvents::LevelGeneratedEvent.Subscribe<&ProgressBar::OnLevelGenerated>(this);
}

void ProgressBar::OnDestroy() {
    GameplayEvents::StageClearedEvent.Unsubscribe<&ProgressBar::OnStageCleared>(this);
    GameplayEvents::LevelGeneratedEvent.Unsubscribe<&ProgressBar::OnLevelGenerated>(this);
}

void ProgressBar::OnLevelGenerated() {
    // A fill still running from the old level would keep writing its own values over the new
    // ratio.
    StopAllRoutines();
    UpdateProgressBar();
    PositionPips();
}

void ProgressBar::Start() {
    UpdateProgressBar();
    PositionPips();
}

void ProgressBar::UpdateProgressBar() {
    if (Image* bar = m_blueBarImage.Get()) bar->SetFillAmount(GetRatio());
}

// Placed from the bar's anchor: the pip template anchors at the bar's left edge. Before the first
// layout the bar's rectangle is not known yet; its authored width is then the width.
void ProgressBar::PositionPips() {
    RectTransform* rect = m_blueBarRect.Get();
    if (!rect || !m_pipTemplate) return;
    // Pips from the previous level go first, since the number of stages may differ.
    for (const Ref<GameObject>& pip : m_pips) {
        if (GameObject* old = pip.Get()) Destroy(old);
    }
    m_pips.clear();
    const int count = LevelFlow::ActiveStageCount();
    const float width = rect->Rect().w > 0.0f ? rect->Rect().w : rect->SizeDelta().x;
    // Starting at 1 leaves both ends of the bar free: 4 stages on a width of 200 give pips at 50,
    // 100 and 150, and a single stage gives none.
    for (int i = 1; i < count; ++i) {
        GameObject* pip = GetGameObject().GetScene().Instantiate(m_pipTemplate, &rect->GetTransform());
        RectTransform* pipRect = pip ? pip->GetComponent<RectTransform>() : nullptr;
        if (!pipRect) continue;
        m_pips.emplace_back(pip);
        pipRect->SetAnchoredPosition({width * static_cast<float>(i) / static_cast<float>(count), pipRect->AnchoredPosition().y});
    }
}

void ProgressBar::OnStageCleared(StageController*) { StartRoutine(Fill()); }

Routine ProgressBar::Fill() {
    Image* bar = m_blueBarImage.Get();
    if (!bar) co_return;
    // Starts from what the bar shows now, so the movement begins without a jump.
    const float from = bar->FillAmount();
    const float to = GetRatio();
    float timer = 0.0f;
    while (timer < FILL_SECONDS) {
        timer += Time::DeltaTime();
        // The bar may have gone while the routine waited for the next frame, so the reference is
        // tested again before the raw pointer is used.
        if (!m_blueBarImage) co_return;
        // The last step can overshoot FILL_SECONDS; the clamp stops the bar at its target.
        bar->SetFillAmount(Mathf::Lerp(from, to, std::clamp(timer / FILL_SECONDS, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    bar->SetFillAmount(to);
}
