// LineRenderer: a polyline drawn as a flat strip that always faces the camera (the live pencil
// stroke, spline previews). Points are in world space, or in the object's local space when
// UseWorldSpace is off (the pencil keeps its stroke local). The width at a point is the start
// width times the width curve at the point's fraction along the line (index / (count - 1)); with
// no curve the width is the start width all along. Lines are unlit ink unless given a material.
#pragma once
#include <vector>

#include "engine/base/curve.h"
#include "engine/render/material_holder.h"
#include "engine/render/polyline_simplify.h"
#include "engine/scene/component.h"

class LineRenderer final : public Component, public MaterialHolder {
public:
    LineRenderer();

    int PositionCount() const { return static_cast<int>(m_points.size()); }
    // Growing keeps the old points and fills the new ones with the last point (or the origin).
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, const Vec3& point);   // an index out of range is logged and ignored
    const std::vector<Vec3>& Positions() const { return m_points; }
    void SetPositions(std::vector<Vec3> points) { m_points = std::move(points); }

    bool UseWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool world) { m_worldSpace = world; }
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    const Curve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(Curve curve) { m_widthCurve = std::move(curve); }
    // A factor on the width as drawn only: a line that shows something about itself (the pencil
    // shows the weight of the weapon its stroke will become) without changing its start width,
    // which what is built from the line reads.
    float DrawnWidthScale() const { return m_drawnWidthScale; }
    void SetDrawnWidthScale(float scale) { m_drawnWidthScale = scale; }
    float WidthAt(int index) const;   // as drawn

    // Drops every point whose removal moves the line by no more than tolerance (Ramer-Douglas-
    // Peucker); the first and last points always stay.
    void Simplify(float tolerance);

    std::vector<Vec3> WorldPositions() const;

private:
    std::vector<Vec3> m_points;
    bool m_worldSpace = true;
    float m_startWidth = 0.1f;
    float m_drawnWidthScale = 1.0f;
    Curve m_widthCurve;
};
