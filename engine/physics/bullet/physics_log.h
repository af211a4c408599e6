// PhysicsLog: what the Bullet backend asked of Bullet in a battle, step by step, in plain numbers:
// the objects as they came and went (their shapes, mass and flags), every object's pose,
// velocities and sleep state as the step began, the compound children the engine moved, the
// joints, and the rays cast and boxes asked about after the step. bench/ replays it on Bullet alone, to tell what the
// libraries cost from what the engine adds on top. Objects and joints are known by slots, given
// in the order they were first seen and never reused.
#pragma once
#include <cstdint>
#include <vector>

struct PhysicsLog {
    struct Pose {
        float position[3];
        float rotation[4];   // x, y, z, w
    };
    struct Shape {
        enum class Kind : uint8_t { Box, Sphere, Hull } kind;
        float size[3];              // a box's half extents within its margin, a sphere's radius, a hull's scale
        float margin;
        std::vector<float> points;  // a hull's, three numbers each
        Pose pose;                  // within its compound
    };
    struct Object {
        uint32_t slot;
        bool rigid;                 // a body of compound shapes; otherwise a lone collision object
        float mass;
        float inertia[3];
        float damping[2];           // linear, angular
        float gravity[3];
        float friction;
        float restitution;
        int flags;                  // Bullet's collision flags
        uint64_t owner;             // the rigid body it belongs to: an object never meets its own
        uint32_t layers;            // of its colliders, which rays pick by
        std::vector<Shape> shapes;  // one for a lone object, without a compound
    };
    struct State {
        uint32_t slot;
        Pose pose;
        Pose target;                // a kinematic body's, where the step carries it
        float linear[3];
        float angular[3];
        int activation;
        float deactivationTime;
    };
    struct ChildMove {
        uint32_t slot;
        uint32_t child;
        Pose pose;
    };
    struct Joint {
        uint32_t slot;
        bool hinge;                 // or a cone twist
        uint32_t bodyA;
        int64_t bodyB;              // -1: held to the world
        Pose frameA;
        Pose frameB;
        float limits[3];            // hinge: low, high; cone: swing 1, swing 2, twist
        bool limited;
    };
    struct Ray {
        float from[3];
        float to[3];
        uint32_t layers;            // the ones it may strike
    };
    struct Box {
        float min[3];
        float max[3];
        uint32_t layers;            // the ones asked about
    };
    struct Step {
        float dt = 0.0f;
        std::vector<uint32_t> removed;
        std::vector<uint32_t> jointsRemoved;
        std::vector<Object> added;
        std::vector<Joint> jointsAdded;
        std::vector<ChildMove> childMoves;
        std::vector<State> states;
        std::vector<Ray> rays;      // cast after the step, before the next
        std::vector<Box> boxes;     // asked about after the step, before the next
    };
    float gravity[3] = {0.0f, -9.81f, 0.0f};
    std::vector<Step> steps;
};
