// ResourcesWidget: the counter of one named resource of the resources manager, counting toward
// each new amount like the coin counter and written with grouped thousands. Changes of other
// resources leave it alone.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/ui/counting_value.h"

class Text;

namespace QVGameplay {

class ResourcesWidget final : public Component {
public:
    ResourcesWidget(Text* currentValue, std::string resource, std::string resourcePrefix = "",
                    std::string resourceSuffix = "", int valueInterpSpeed = 4, float valueDelay = 0.03f);

    void Awake() override;
    void OnDestroy() override;

    void SetValue(int64_t newValue, bool animate);
    int64_t ShownValue() const { return m_counter.followValue; }

private:
    void HandleResourceChanged(const std::string& resource, int64_t newAmmount);
    void Redraw();

    Ref<Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    float m_valueDelay;
    CountingValue m_counter;
    Signal<const std::string&, int64_t>::Token m_changedToken = 0;
};

}  // namespace QVGameplay
