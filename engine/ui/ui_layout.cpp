/*
 * Walks each active canvas from its root down, giving every visited RectTransform its rectangle,
 * scale, alpha and blocking state. Run starts each canvas with a fresh Frame; Visit copies its
 * parent's Frame, changes the copy and hands it to the children, so siblings do not affect each
 * other. Enabled graphics join the draw list before those of their children, which therefore draw
 * on top. Raycast walks that list from the end and relies on the results Visit stored in the
 * rectangles.
 */
#include "engine/ui/ui_layout.h"

#include "engine/base/game_clock.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/vertical_layout_group.h"

void UiLayout::Run() {
    m_drawOrder.clear();
    m_screen = {};
    m_frame = Time::FrameCount();
    RectTransform::BeginLayout();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        Frame root;
        root.canvasScale = canvas->ScaleFactor();
        root.scale = Vec2(root.canvasScale);
        const Vec2 size = canvas->Size();
        root.rect = {0.0f, 0.0f, size.x, size.y};
        m_screen = {0.0f, 0.0f, size.x * root.canvasScale, size.y * root.canvasScale};
        // The root's rectangle is handed over as already placed, so the canvas object covers the
        // whole canvas whatever its own anchors say.
        Visit(canvas->GetGameObject(), root, &root.rect);
    }
}

namespace {

// What the layout needs of an object's components, found in one pass.
struct UiParts {
    // If an object has several components of one kind, the first not being destroyed counts. The
    // two flags let Visit skip its component loops on objects that need neither.
    explicit UiParts(const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsBeingDestroyed()) continue;
            Component* part = component.get();
            if (RectTransform* found = ComponentCast<RectTransform>::From(part)) {
                if (!rect) rect = found;
            } else if (const CanvasGroup* found = ComponentCast<CanvasGroup>::From(part)) {
                if (!group) group = found;
            } else if (const VerticalLayoutGroup* found = ComponentCast<VerticalLayoutGroup>::From(part)) {
                if (!layout) layout = found;
            } else {
                graphics = graphics || ComponentCast<Graphic>::From(part);
                selectables = selectables || ComponentCast<Selectable>::From(part);
            }
        }
    }
    RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const VerticalLayoutGroup* layout = nullptr;
    bool graphics = false;      // some graphic is among them
    bool selectables = false;   // some selectable is
};

}  // namespace

// A null placed means the object follows its own anchors; otherwise the rectangle was decided by
// the canvas or a layout group. An object without a RectTransform passes its parent's rectangle on
// and lists no graphics, yet its canvas group still applies to the children.
void UiLayout::Visit(GameObject& object, const Frame& parent, const UiRect* placed) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    Frame frame = parent;
    const UiParts parts(object);
    RectTransform* rect = parts.rect;
    if (rect) {
        frame.rect = placed ? *placed
                            : RectTransform::Place(parent.rect, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(),
                                                   rect->AnchoredPosition(), rect->SizeDelta());
        const Vec3 squash = object.GetTransform().LocalScale();
        frame.scale = parent.scale * Vec2(squash.x, squash.y);
        const Vec2 pivot = frame.rect.Min() + frame.rect.Size() * rect->Pivot();
        // Chosen so the pivot stays put on screen, where a point maps to offset + point * scale.
        // With parent offset 0 and scale 2, a pivot at 100 and a squash of 0.5, the scale becomes
        // 1 and the offset 0 + 200 - 100 = 100, so the pivot is still at 200.
        frame.offset = parent.offset + pivot * parent.scale - pivot * frame.scale;
    }
    if (const CanvasGroup* group = parts.group; group && group->Enabled()) {
        // Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25, and a child group cannot
        // turn blocking back on once an ancestor turned it off.
        frame.alpha *= group->Alpha();
        frame.blocks = frame.blocks && group->BlocksRaycasts();
    }
    if (rect) {
        rect->SetLayoutResult(frame.rect, frame.offset, frame.scale, frame.alpha, frame.blocks, m_screen, m_frame);
        const auto& components = object.Components();
        for (size_t i = 0; parts.graphics && i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->IsBeingDestroyed()) continue;
            Graphic* graphic = ComponentCast<Graphic>::From(component);
            // Carries the canvas scale without the squash, so text can keep its baked pixel size
            // while an animation changes the local scale.
            if (graphic && graphic->Enabled()) m_drawOrder.push_back({graphic, rect, frame.canvasScale});
        }
        for (size_t i = 0; parts.selectables && i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->IsBeingDestroyed()) continue;
            if (Selectable* selectable = ComponentCast<Selectable>::From(component)) selectable->RefreshTint();
        }
    }

    const std::vector<Transform*>& children = object.GetTransform().Children();
    const VerticalLayoutGroup* group = rect ? parts.layout : nullptr;
    if (!group || !group->Enabled()) {
        for (Transform* child : children) Visit(child->GetGameObject(), frame, nullptr);
        return;
    }
    std::vector<Vec2> sizes;
    std::vector<bool> stacked(children.size(), false);
    for (size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = children[i]->GetGameObject();
        const RectTransform* childRect = child.GetComponent<RectTransform>();
        if (!child.ActiveInHierarchy() || !childRect || childRect->IgnoreLayout()) continue;
        stacked[i] = true;
        sizes.push_back(childRect->SizeDelta());
    }
    const std::vector<UiRect> rects = group->Arrange(frame.rect, sizes);
    size_t next = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        // Arrange must return one rectangle for each size, in the same order. With active children
        // A, B and C where B ignores the layout, sizes holds A and C: A takes rects[0], B is
        // placed by its own anchors and C takes rects[1], because next moves only for stacked
        // children.
        Visit(children[i]->GetGameObject(), frame, stacked[i] ? &rects[next++] : nullptr);
    }
}

Graphic* UiLayout::Raycast(Vec2 screenPoint) const {
    if (!m_screen.Contains(screenPoint)) return nullptr;   // off the screen nothing is under the finger
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        if (!it->graphic->RaycastTarget() || !it->rect->BlocksRaycasts()) continue;
        // Tests the whole rectangle, not the shape drawn in it, so the empty corners of a sprite
        // count as a hit.
        if (it->rect->ScreenRect().Contains(screenPoint)) return it->graphic;
    }
    return nullptr;
}
