// SoundToggleWidget: one control that switches music and sound effects together, for screens that
// offer a single sound switch. The music switch leads: a press sets both to the opposite of the
// music switch, so effects that were switched on their own fall back in step with the music.
// The "on" and "off" pictures show the music switch.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QVGameplay {

class SoundToggleWidget final : public Component {
public:
    void Wire(GameObject* on, GameObject* off);

    void Start() override;
    void OnMusicTooglePressed();

private:
    void UpdateVisuals();

    Ref<GameObject> m_on;
    Ref<GameObject> m_off;
};

}  // namespace QVGameplay
