// Canvas: the root of a screen-space UI tree, drawn over the 3D scene and covering the whole screen.
// Canvases draw in sorting order (ties in the order they were switched on); inside one, elements
// draw in sibling order, later on top. A canvas nested inside another is just part of its parent.
// CanvasScaler sets how many pixels a canvas unit is: the screen against a reference resolution,
// matched on width (0), height (1) or a blend, in log space so that both ends scale evenly.
// CanvasGroup fades a subtree (alpha multiplies down the tree) and can make it ignore the pointer.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Canvas final : public Component {
public:
    static std::vector<Canvas*> ActiveCanvases();   // top-level, in drawing order

    void OnEnable() override;
    void OnDisable() override;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    float ScaleFactor() const;            // pixels per canvas unit for the current screen
    Vec2 Size() const;                    // the screen in canvas units

private:
    int m_sortingOrder = 0;
    uint64_t m_enableSerial = 0;
};

class CanvasScaler final : public Component {
public:
    static constexpr Vec2 DEFAULT_REFERENCE{1080.0f, 1920.0f};
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

    Vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 reference) { m_reference = reference; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = match; }

private:
    Vec2 m_reference = DEFAULT_REFERENCE;
    float m_match = 0.0f;
};

class CanvasGroup final : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};
