// Recorder: a component that writes each hook it receives into a shared journal, for tests of
// the order in which the scene calls things.
#pragma once
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { m_journal.push_back(m_name + "." + what); }

private:
    Journal& m_journal;
    std::string m_name;
};

// Runs the component phases of one frame without an Application (no systems, no fixed step).
inline void RunFrame(Scene& scene, float dt = 1.0f / 60.0f) {
    scene.Clock().BeginFrame(dt);
    scene.RunUpdate();
    scene.RunRoutines();
    scene.RunLateUpdate();
    scene.FlushDestroyQueue();
}
