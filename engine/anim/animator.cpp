/*
 * Plays clips on layers and writes their blended values to the scene. While the component is
 * enabled, a routine calls Advance once a frame: it steps each layer's time, queues the events and
 * finishes that were passed, writes the pose through ApplyPose, and only then sends the queue.
 * Play and CrossFade meet in EnterState, which also applies the pose, so a new state shows at
 * once. The values objects had before being animated are kept as defaults, to blend with and to
 * give back when no state drives a property any more.
 */
#include "engine/anim/animator.h"

#include <bit>
#include <cmath>

#include "engine/anim/animation_events.h"
#include "engine/base/game_clock.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void Animator::OnEnable() { m_routine = StartRoutine(Run()); }
void Animator::OnDisable() { StopRoutine(m_routine); }

Routine Animator::Run() {
    for (;;) {
        // The wait comes before the first Advance, so enabling the component does not itself move
        // time.
        co_await NextFrame();
        Advance(m_timeMode == TimeMode::Real ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void Animator::AddState(const std::string& name, AnimationClipPtr clip, int layer, float speed) {
    if (!clip || layer < 0) {
        Log::Error("Animator on \"", GetGameObject().Name(), "\": state \"", name, "\" needs a clip and a layer of 0 or more");
        return;
    }
    LayerAt(layer);
    for (State& s : m_states) {
        if (s.name == name) {
            // Replaced in place because a layer may hold a pointer to this state; it goes on with
            // the new clip. The emptied target list makes TargetsOf look the paths up again.
            s = {name, std::move(clip), layer, speed, {}, 0, 0};
            return;
        }
    }
    m_states.push_back({name, std::move(clip), layer, speed, {}, 0, 0});
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : m_states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

Animator::Layer& Animator::LayerAt(int index) {
    // Layers below the index are created too: index 3 on an empty animator makes four. The index
    // must not be negative; callers check that first.
    if (static_cast<size_t>(index) >= m_layers.size()) m_layers.resize(static_cast<size_t>(index) + 1);
    return m_layers[static_cast<size_t>(index)];
}

float Animator::LayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? m_layers[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    LayerAt(layer).weight = Mathf::Clamp01(weight);
}

bool Animator::EnterState(std::string_view name, int layer, float normalizedTime, float fade) {
    const State* state = FindState(name);
    if (!state) {
        Log::Error("Animator on \"", GetGameObject().Name(), "\": no state named \"", name, "\"");
        return false;
    }
    // A negative layer stands for the one the state was added with.
    Layer& target = LayerAt(layer < 0 ? state->layer : layer);
    if (fade > 0.0f && target.current.state) {
        // The outgoing state keeps its time and runs on beneath the new one. If a fade was already
        // under way, its older outgoing state is overwritten here.
        target.previous = target.current;
        target.fadeElapsed = 0.0f;
        target.fadeDuration = fade;
    } else {
        target.previous = {};
        target.fadeDuration = 0.0f;
    }
    // Starting at 0.5 in a 2-second clip sets the time to 1. The state begins fresh, so Step
    // includes events at exactly this time, and its finish has not been sent yet.
    target.current = {state, Mathf::Clamp01(normalizedTime) * state->clip->Length(), true, false};
    ApplyPose();
    return true;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) { return EnterState(state, layer, normalizedTime, 0.0f); }

bool Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime) {
    return EnterState(state, layer, normalizedTime, durationSeconds);
}

void Animator::Stop() {
    // Weights survive. Nothing is written here: objects keep their last values until the next
    // ApplyPose, which finds no state and puts the defaults back. No finish is sent for the
    // stopped states.
    for (Layer& layer : m_layers) layer = Layer{layer.weight, {}, {}, 0.0f, 0.0f};
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return "";
    const Playing& p = m_layers[static_cast<size_t>(layer)].current;
    return p.state ? p.state->name : "";
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    const Playing& p = m_layers[static_cast<size_t>(layer)].current;
    if (!p.state) return 0.0f;
    const float length = p.state->clip->Length();
    // A looping clip's time is not wrapped, so this goes past 1: 3 seconds into a 2-second loop
    // reads 1.5. A clip without length reads as played out.
    return length > 0.0f ? p.time / length : 1.0f;
}

bool Animator::IsInTransition(int layer) const {
    // A fadeDuration above 0 is what marks a running fade; Step sets it back to 0 together with
    // previous.
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<size_t>(layer)].fadeDuration > 0.0f;
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 1.0f;
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    return Mathf::Clamp01(l.fadeElapsed / l.fadeDuration);
}

// Moves one layer on and queues what it passed instead of sending it, so no handler runs while the
// layers are being stepped.
void Animator::Step(Layer& layer, int index, float seconds, std::vector<Pending>& pending) {
    Playing& p = layer.current;
    if (!p.state) return;
    const AnimationClip& clip = *p.state->clip;
    const float length = clip.Length();
    const float from = p.time;
    float to = from + seconds * m_speed * p.state->speed;
    // A one-shot clip stops exactly on its length, so an event placed at the end is still reached.
    if (!clip.Loop() && to > length) to = length;
    // Time that stands still fires only a fresh state's events, and time running backwards fires
    // none.
    if (to > from || (p.fresh && to >= from)) {
        // Events in (from, to], or [from, to] on the first step after Play; once per pass.
        for (const AnimationEvent& e : clip.Events()) {
            if (!clip.Loop() || length <= 0.0f) {
                const bool inside = (p.fresh ? e.time >= from : e.time > from) && e.time <= to;
                if (inside) pending.push_back({index, p.state->name, &e});
                continue;
            }
            // The first pass whose moment comes after from (or at it, on the first step).
            float pass = std::max(std::floor((from - e.time) / length) + 1.0f, 0.0f);
            // For a 2-second loop started fresh at 0.5 with an event at 0.5, the line above gives
            // pass 1, a moment of 2.5; stepping back to pass 0 lets the event fire at once.
            if (p.fresh && pass > 0.0f && e.time + (pass - 1.0f) * length >= from) pass -= 1.0f;
            // Caps how often one event is queued per step, so a long frame over a very short loop
            // stays bounded; passes beyond the cap are dropped.
            for (int n = 0; n < MAX_EVENT_PASSES; ++n, pass += 1.0f) {
                const float moment = e.time + pass * length;
                if (moment > to) break;
                pending.push_back({index, p.state->name, &e});
            }
        }
    }
    p.fresh = false;
    p.time = to;
    // Sent once per entry into the state, also for a loop when it first reaches its length. The
    // null event marks a finish, and it is queued after the state's own events, so they arrive
    // first.
    if (!p.finishedSent && p.time >= length) {
        p.finishedSent = true;
        pending.push_back({index, p.state->name, nullptr});
    }
    // The outgoing state moves on but queues neither events nor a finish. The fade takes the
    // absolute speed, so it completes in reverse play too, and it stands still at speed 0.
    if (layer.fadeDuration > 0.0f) {
        Playing& old = layer.previous;
        old.time += seconds * m_speed * old.state->speed;
        if (!old.state->clip->Loop()) old.time = std::min(old.time, old.state->clip->Length());
        layer.fadeElapsed += seconds * std::abs(m_speed);
        if (layer.fadeElapsed >= layer.fadeDuration) {
            layer.previous = {};
            layer.fadeDuration = 0.0f;
        }
    }
}

void Animator::Advance(float seconds) {
    std::vector<Pending> pending;
    for (size_t i = 0; i < m_layers.size(); ++i) Step(m_layers[i], static_cast<int>(i), seconds, pending);
    ApplyPose();
    // After the pose is written: a handler may play another state or destroy this object.
    Ref<Animator> self(this);
    for (const Pending& p : pending) {
        // self is tested first because a handler may have destroyed this animator, and then no
        // member may be touched. The rest of the queue is dropped.
        if (!self || IsBeingDestroyed()) return;
        if (p.event) {
            AnimationEvents::Dispatch(GetGameObject(), *p.event);
        } else {
            m_finished.Send(p.layer, p.state);
        }
    }
}

GameObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &GetGameObject();
    Transform* t = GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

const std::vector<GameObject*>& Animator::TargetsOf(const State& state) {
    const std::vector<AnimationTrack>& tracks = state.clip->Tracks();
    const uint32_t below = GetTransform().HierarchyChangeBelow();
    // Paths are searched again only when the hierarchy value or the track count differs from last
    // time. Entry i belongs to track i and is null where the path finds nothing.
    if (state.targetsSeen != below || state.targets.size() != tracks.size()) {
        state.targets.clear();
        for (const AnimationTrack& track : tracks) state.targets.push_back(Resolve(track.path));
        state.targetsSeen = below;
        // Stays true while no two tracks drive the same property of one object, which lets
        // SampleInto append without searching. Null targets are ignored, as they are never
        // written.
        state.targetsDistinct = true;
        for (size_t i = 0; i < tracks.size() && state.targetsDistinct; ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (state.targets[i] && state.targets[i] == state.targets[j] && tracks[i].property == tracks[j].property) {
                    state.targetsDistinct = false;
                    break;
                }
            }
        }
    }
    return state.targets;
}

Vec4 Animator::DefaultOf(GameObject& object, AnimProperty property) {
    // The object is alive, so a Ref reaches it exactly when it holds its handle; a handle already
    // given back (index 0) is held by no Ref that reaches anything.
    const Handle handle = object.GetHandle();
    // The first request reads the object as it stands, so it must come before this animator writes
    // the property; later requests get that stored value.
    for (const Default& d : m_defaults) {
        if (d.property == property && handle.index != 0 && d.object.GetHandle() == handle) return d.value;
    }
    // Entries of destroyed objects are cleared out whenever a new one is added, so they do not
    // pile up.
    std::erase_if(m_defaults, [](const Default& d) { return d.object == nullptr; });
    m_defaults.push_back({Ref<GameObject>(&object), property, AnimationPose::Read(object, property)});
    return m_defaults.back().value;
}

void Animator::SampleInto(const Playing& playing, AnimationPose& into) {
    const AnimationClip& clip = *playing.state->clip;
    const float length = clip.Length();
    // Loop time runs on past the length and is wrapped here: 5 seconds into a 2-second clip
    // samples at 1. A one-shot holds its last moment.
    const float t = clip.Loop() && length > 0.0f ? std::fmod(playing.time, length) : std::min(playing.time, length);
    const std::vector<GameObject*>& targets = TargetsOf(*playing.state);
    const std::vector<AnimationTrack>& tracks = clip.Tracks();
    const bool distinct = playing.state->targetsDistinct;
    into.Clear();
    const uint32_t timeBits = std::bit_cast<uint32_t>(t);
    for (size_t i = 0; i < tracks.size(); ++i) {
        GameObject* object = targets[i];
        if (!object) continue;
        const AnimationTrack& track = tracks[i];
        AnimationTrack::Memo& memo = track.memo;
        if (!memo.valid || memo.timeBits != timeBits) {
            memo = {true, timeBits, AnimationPose::FromTrack(track.property, track.Sample(t))};
        }
        if (distinct) {
            into.Append(object, track.property, memo.pose);
        } else {
            into.Set(object, track.property, memo.pose);
        }
    }
}

void Animator::ApplyPose() {
    m_pose.Clear();
    // Note the defaults before anything is written this time.
    for (const Layer& layer : m_layers) {
        for (const Playing* p : {&layer.current, &layer.previous}) {
            if (!p->state) continue;
            const std::vector<GameObject*>& targets = TargetsOf(*p->state);
            // Equal values mean the defaults were already noted for this set of targets; a new
            // lookup changes targetsSeen and brings the state back here.
            if (p->state->defaultsNoted == p->state->targetsSeen) continue;
            const std::vector<AnimationTrack>& tracks = p->state->clip->Tracks();
            for (size_t i = 0; i < tracks.size(); ++i) {
                if (GameObject* object = targets[i]) DefaultOf(*object, tracks[i].property);
            }
            p->state->defaultsNoted = p->state->targetsSeen;
        }
    }
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const Layer& layer = m_layers[i];
        if (!layer.current.state) continue;
        SampleInto(layer.current, m_layerPose);
        if (layer.fadeDuration > 0.0f) {
            // Blend from the outgoing state (or the unanimated value) to the incoming one.
            const float w = Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration);
            SampleInto(layer.previous, m_fromPose);
            for (const PoseEntry& e : m_fromPose.Entries()) {
                // A property only the outgoing state drives gets its default as the goal, so it
                // glides there instead of jumping. From 1 toward a default of 0.2, halfway through
                // the fade gives 0.6.
                if (!m_layerPose.Find(e.object, e.property)) {
                    m_layerPose.Set(e.object, e.property, DefaultOf(*e.object, e.property));
                }
            }
            for (PoseEntry& to : m_layerPose.Entries()) {
                const PoseEntry* from = m_fromPose.Find(to.object, to.property);
                const Vec4 start = from ? from->value : DefaultOf(*to.object, to.property);
                to.value = AnimationPose::Blend(to.property, start, to.value, w);
            }
        }
        // Layer 0 counts as full whatever its weight, since nothing lies beneath it.
        const float weight = i == 0 ? 1.0f : layer.weight;
        if (weight >= 1.0f && m_pose.Entries().empty()) {
            std::swap(m_pose, m_layerPose);   // the first layer's pose is the pose so far
            continue;
        }
        for (const PoseEntry& e : m_layerPose.Entries()) {
            // A layer at full weight hides what is below it, so nothing below need be looked up
            // (its targets' defaults were noted above).
            if (weight >= 1.0f) {
                m_pose.Set(e.object, e.property, e.value);
                continue;
            }
            const PoseEntry* below = m_pose.Find(e.object, e.property);
            // Where no lower layer drives the property, the default is the base: weight 0.25 with
            // a value of 8 over a base of 0 gives 2.
            const Vec4 base = below ? below->value : DefaultOf(*e.object, e.property);
            m_pose.Set(e.object, e.property, AnimationPose::Blend(e.property, base, e.value, weight));
        }
    }
    // A property the last pose wrote that no state animates now goes back to its default, once.
    // Mostly the pose names the same properties in the same order as the last one did.
    const std::vector<PoseEntry>& now = m_pose.Entries();
    const std::vector<PoseEntry>& before = m_written.Entries();
    for (size_t k = 0; k < before.size(); ++k) {
        const PoseEntry& e = before[k];
        if (k < now.size() && now[k].object == e.object && now[k].property == e.property) continue;
        if (m_pose.Find(e.object, e.property)) continue;
        for (const Default& d : m_defaults) {
            // Only a default whose Ref still reaches the object matches, so an entry left from an
            // object destroyed since the last pose is not dereferenced.
            if (d.property == e.property && d.object == e.object) AnimationPose::Write(*e.object, e.property, d.value);
        }
    }
    m_pose.WriteAll();
    std::swap(m_written, m_pose);   // the next pose starts empty
}
