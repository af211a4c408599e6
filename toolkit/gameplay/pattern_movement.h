// PatternMovement: one timed movement of a transform (a pause, a turn, a scaling, a move between
// two local positions, or a run along a spline), eased by a curve. A movement plays a pass of its
// duration, then as many extra passes as it has loops (for ever when negative), turning round
// after each pass when it ping-pongs, and finally calls back with the time it overran by, so a
// sequence can carry that time on into its next movement.
//
// A movement of no duration (0, negative or not a number) or a spline run without a spline is
// refused when asked to play, with a logged error naming the object: it stays still.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/gameplay/direction_vector.h"
#include "toolkit/gameplay/spline.h"

namespace QVGameplay {

class PatternMovement final : public Component {
public:
    enum class TYPE { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    using DirectionVector = QVGameplay::DirectionVector;

    // The authored settings.
    struct Def {
        TYPE type = TYPE::DELAY;
        Vec3 initial{0.0f};   // Euler angles, scale or local position
        Vec3 end{1.0f};
        bool pingpong = false;
        bool reversed = false;
        float duration = 0.0f;   // seconds per pass
        int loops = 0;
        Curve curve;             // empty: no easing
        float initialTime = 0.0f;
        float timeOffset = 0.0f;
        bool playAtStart = false;
        Spline* spline = nullptr;
        DirectionVector rotationDirectionVector = DirectionVector::UP;
        bool orientateToSplineDirection = false;
        Vec4 directionColour{0, 1, 0, 1};
    };

    PatternMovement() : PatternMovement(Def()) {}
    explicit PatternMovement(const Def& def);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play(std::function<void(float)> callback = {}, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    void PlayBackwards(std::function<void(float)> callback = {}, float timeOffset = 0.0f,
                       float speedMultiplier = 1.0f);
    void Stop(bool reset);
    void Pause() { m_active = false; }
    bool IsPlaying() const { return m_active; }
    bool IsPlayingReversed() const { return m_internalReversed; }

    void SetLoops(int loops) { m_loops = loops; }
    void SetMovementTarget(Transform* target);
    void SetPositionInitial(const Vec3& position) { m_initial = position; }
    void SetPositionEnd(const Vec3& position) { m_end = position; }
    void ApplyOffset(const Vec3& offset);
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetEditorValues(const Vec4& colour) { m_directionColour = colour; }

    Vec3 GetValue(float ratio) const;
    Vec3 GetSplinePoint(float t) const;
    Vec3 GetSplineDirection(float t) const;
    int GetSplineCount() const;   // curves of the spline; 0 without one

    float Duration() const { return m_duration; }
    int Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    const Vec3& Initial() const { return m_initial; }
    const Vec3& End() const { return m_end; }
    Transform& MovementTransform() const;
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector direction) { m_rotationDirectionVector = direction; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }
    const Vec4& GetSplineDirectionColour() const { return m_directionColour; }

private:
    friend class Pattern;

    void Begin(bool reversed, std::function<void(float)> callback, float timeOffset, float speedMultiplier);
    // For a pattern chaining movements: the offset already holds this frame's time, so the movement
    // must not advance again this frame, whether its update comes before or after the one that ended.
    void HoldForThisFrame();
    bool Playable() const;
    void Apply(float ratio);
    float Ease(float ratio) const { return m_curve.Empty() ? ratio : m_curve.Evaluate(ratio); }

    TYPE m_type;
    Vec3 m_initial;
    Vec3 m_end;
    bool m_pingpong;
    bool m_reversed;
    float m_duration;
    int m_loops;
    Curve m_curve;
    float m_initialTime;
    float m_timeOffset;
    bool m_playAtStart;
    Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector;
    bool m_orientateToSplineDirection;
    Vec4 m_directionColour;
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    std::function<void(float)> m_callback;
    float m_speedMultiplier = 1.0f;
    uint64_t m_heldFrame = UINT64_MAX;
    Ref<GameObject> m_MovementTransform;   // none: the movement's own object
};

}  // namespace QVGameplay
