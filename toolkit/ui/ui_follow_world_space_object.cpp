/*
 * Places a UI element over a scene object by way of the main camera's viewport. Start takes the
 * ScreenManager's canvas if none was set and places the element once, even with following switched
 * off; Update repeats Place while following is on. Place looks everything up again on each call
 * and leaves the element where it is if something is absent.
 */
#include "toolkit/ui/ui_follow_world_space_object.h"

#include "engine/render/camera.h"
#include "engine/render/view_framing.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ui/screen_manager.h"

void UIFollowWorldSpaceObject::SetCanvas(Canvas* canvas) { m_canvas = canvas; }

void UIFollowWorldSpaceObject::SetTarget(Transform* target) {
    m_followTarget = target ? &target->GetGameObject() : nullptr;
}

void UIFollowWorldSpaceObject::Start() {
    if (!m_canvas) {
        if (QVUserInterface::ScreenManager* screens = QVUserInterface::ScreenManager::Instance()) {
            m_canvas = screens->GetCanvas();
        }
    }
    Place();
}

void UIFollowWorldSpaceObject::Update() {
    if (m_followTarget && m_canvas && m_follow) Place();
}

void UIFollowWorldSpaceObject::Place() {
    GameObject* target = m_followTarget.Get();
    Canvas* canvas = m_canvas.Get();
    const Camera* camera = Camera::Main();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!target || !canvas || !camera || !rect) return;
    const Vec3 viewport = ViewFraming::Instance().WorldToViewportPoint(*camera, target->GetTransform().Position());
    const Vec2 size = canvas->Size();
    // The viewport's middle is 0.5, hence the subtraction: x = 0.75 on a canvas 1000 units wide
    // puts the element 250 units right of the centre, before the offset.
    rect->SetAnchoredPosition(Vec2((viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y) + m_offset);
}
