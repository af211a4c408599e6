// ClientGameSettings: the scene's one holder of the three settings records. Readers ask it each
// time they need a value rather than caching a record, so there is one source of every number.
#pragma once
#include "engine/scene/component.h"
#include "game/flow/client_settings.h"

class ClientGameSettings final : public Component {
public:
    ClientGameSettings(const ClientGameplaySettings& gameplay, const ClientAiSettings& ai,
                       const ClientEconomySettings& economy)
        : m_gameplaySettings(gameplay), m_aiSettings(ai), m_economySettings(economy) {}

    void Init() {}

    const ClientGameplaySettings& gameplaySettings() const { return m_gameplaySettings; }
    const ClientAiSettings& aiSettings() const { return m_aiSettings; }
    const ClientEconomySettings& economySettings() const { return m_economySettings; }

private:
    ClientGameplaySettings m_gameplaySettings;
    ClientAiSettings m_aiSettings;
    ClientEconomySettings m_economySettings;
};
