// EngineSystem: a platform service that takes part in the frame (input, physics, navigation, UI,
// rendering, audio). Application::Tick calls the slots in a fixed order; a system overrides only
// the slots it needs. Systems know nothing of each other.
#pragma once

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void PollInput() {}                       // step 1
    virtual void StepPhysics(float fixedStep) { (void)fixedStep; }          // step 2, after FixedUpdate
    virtual void DispatchPhysicsEvents() {}           // step 2, contacts and triggers of that step
    virtual void StepNavigation(float fixedStep) { (void)fixedStep; }       // step 2, last
    virtual void LayoutAndRender() {}                 // step 7
};
