/*
 * Shows one resource's amount through a counter. Awake subscribes to changes, sets the present
 * amount and starts the counter's routine with Redraw as its callback; after that, each matching
 * signal hands the counter a new value to count toward.
 */
#include "toolkit/ui/resources_widget.h"

#include "engine/text/number_format.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/progression/resources_manager.h"

namespace QVGameplay {

ResourcesWidget::ResourcesWidget(Text* currentValue, std::string resource, std::string resourcePrefix,
                                 std::string resourceSuffix, int valueInterpSpeed, float valueDelay)
    : m_currentValue(currentValue),
      m_resource(std::move(resource)),
      m_resourcePrefix(std::move(resourcePrefix)),
      m_resourceSuffix(std::move(resourceSuffix)),
      m_valueDelay(valueDelay) {
    m_counter.valueInterpSpeed = valueInterpSpeed;
}

void ResourcesWidget::Awake() {
    m_changedToken = ResourcesManager::ResourceValueChanged.Connect(
        [this](const std::string& resource, int64_t amount) { HandleResourceChanged(resource, amount); });
    const ResourcesManager* resources = ResourcesManager::Instance();
    // The opening amount is set without animation, and is 0 when there is no manager.
    SetValue(resources ? resources->GetResource(m_resource) : 0, false);
    StartRoutine(m_counter.Run(m_valueDelay, [this] { Redraw(); }));
}

void ResourcesWidget::OnDestroy() { ResourcesManager::ResourceValueChanged.Disconnect(m_changedToken); }

void ResourcesWidget::HandleResourceChanged(const std::string& resource, int64_t newAmmount) {
    // The signal names the resource that changed, so changes of others are filtered out here.
    if (resource == m_resource) SetValue(newAmmount, true);
}

// Changes only what is shown, not the manager's amount. Redrawing here updates the label without
// waiting for the routine's callback.
void ResourcesWidget::SetValue(int64_t newValue, bool animate) {
    m_counter.Set(newValue, animate);
    Redraw();
}

void ResourcesWidget::Redraw() {
    if (Text* label = m_currentValue.Get()) {
        // Writes the counter's followValue, the same number ShownValue returns.
        label->SetText(m_resourcePrefix + NumberFormat::Grouped(m_counter.followValue) + m_resourceSuffix);
    }
}

}  // namespace QVGameplay
