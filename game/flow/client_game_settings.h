// ClientGameSettings: the scene's one holder of the three settings records. Readers ask it each
// time they need a value rather than caching a record, so there is one source of every number.
// It is placed at start-up with the loaded records; it cannot be made from nothing.
#pragma once
#include "core/singleton_component.h"
#include "game/flow/client_settings.h"

class ClientGameSettings final : public QVCore::SingletonComponent<ClientGameSettings> {
public:
    ClientGameSettings(const ClientGameplaySettings& gameplay, const ClientAiSettings& ai,
                       const ClientEconomySettings& economy)
        : m_gameplaySettings(gameplay), m_aiSettings(ai), m_economySettings(economy) {}

    void Init() override {}

    const ClientGameplaySettings& gameplaySettings() const { return m_gameplaySettings; }
    const ClientAiSettings& aiSettings() const { return m_aiSettings; }
    const ClientEconomySettings& economySettings() const { return m_economySettings; }

private:
    ClientGameplaySettings m_gameplaySettings;
    ClientAiSettings m_aiSettings;
    ClientEconomySettings m_economySettings;
};
