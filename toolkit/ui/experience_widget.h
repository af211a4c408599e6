// ExperienceWidget: the experience bar and its level captions. The bar eases up toward a new
// value (a quarter of the distance a step, never less than the smallest step, snapping on the last
// stretch) and drops at once when the value falls, as it does at a level-up. The captions are
// written at creation and at every level-up: "prefix N suffix" for this level and the next.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Image;
class Text;

namespace QVGameplay {

class ExperienceWidget final : public Component {
public:
    struct Wiring {
        Image* progressImage = nullptr;
        Text* levelText = nullptr;       // optional
        Text* nextLevelText = nullptr;   // optional
    };

    ExperienceWidget(Wiring wiring, std::string prefix = "", std::string suffix = "", int valueInterpSpeed = 4,
                     float valueDelay = 0.03f, float stepValue = 0.02f);

    void Awake() override;
    void OnDestroy() override;

    void SetValue(float newValue, bool animate);
    float ShownValue() const { return m_followValue; }
    // One step of the bar toward the target.
    void Step();

private:
    void SetUp();
    void Redraw();
    Routine Run();

    Ref<Image> m_progressImage;
    Ref<Text> m_levelText;
    Ref<Text> m_nextLevelText;
    std::string m_prefix;
    std::string m_suffix;
    int m_valueInterpSpeed;
    float m_valueDelay;
    float m_stepValue;
    float m_value = 0.0f;
    float m_followValue = 0.0f;
    Signal<float>::Token m_xpToken = 0;
    Signal<int, int>::Token m_levelToken = 0;
};

}  // namespace QVGameplay
