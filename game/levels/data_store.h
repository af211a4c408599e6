// DataStore: the registry of stage templates by identifier. The level manager asks it for the
// template of each authored stage ("stage_basic", "stage_castle", ...) and clones what it gets.
// Identifiers are compared exactly; when two containers carry the same one, the first wins.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/scene/templates.h"

class DataStore final : public QVCore::SingletonComponent<DataStore> {
public:
    struct StageContainer {
        std::string clientID;
        TemplateBuilder stageTemplate;   // builds a stage whose root carries a StageController
    };

    void Init() override {}

    void AddStage(std::string clientID, TemplateBuilder stageTemplate);
    // The template registered under clientID, or null (logged) when there is none.
    const TemplateBuilder* GetStageFromID(std::string_view clientID) const;

private:
    std::vector<StageContainer> m_stageContainers;
};
