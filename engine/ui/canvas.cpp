/*
 * Keeps the list of enabled canvases and works out their scale. OnEnable and OnDisable maintain
 * the shared list, and ActiveCanvases filters and sorts a fresh copy of it on each call. Scale and
 * size are computed from the current display on demand, so a resize needs no notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/display.h"
#include "engine/scene/game_object.h"

namespace {
std::vector<Ref<Canvas>> s_canvases;
uint64_t s_enableSerial = 0;
}  // namespace

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> list;
    for (const Ref<Canvas>& ref : s_canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // The search starts at the parent so that a canvas does not find itself.
        const Transform* parent = canvas->GetTransform().Parent();
        if (parent && parent->GetGameObject().GetComponentInParent<Canvas>()) continue;
        list.push_back(canvas);
    }
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_enableSerial < b->m_enableSerial;
    });
    return list;
}

void Canvas::OnEnable() {
    m_enableSerial = ++s_enableSerial;
    // Removing any earlier entry first keeps each canvas in the list once; empty references are
    // swept out too.
    std::erase_if(s_canvases, [this](const Ref<Canvas>& ref) { return ref == nullptr || ref.Get() == this; });
    s_canvases.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(s_canvases, [this](const Ref<Canvas>& ref) { return ref == nullptr || ref.Get() == this; });
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    return CanvasScaler::ScaleFor(Vec2(float(Display::Width()), float(Display::Height())),
                                  scaler->ReferenceResolution(), scaler->MatchWidthOrHeight());
}

Vec2 Canvas::Size() const {
    return Vec2(float(Display::Width()), float(Display::Height())) / ScaleFactor();
}

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // log2 needs positive ratios, so an empty screen or reference falls back to one pixel per
    // unit.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, a scale of about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }
