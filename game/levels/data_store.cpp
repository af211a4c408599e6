/*
 * Keeps stage templates in a vector and finds them by scanning it in order.
 */
#include "game/levels/data_store.h"

#include "engine/base/log.h"

void DataStore::AddStage(std::string clientID, TemplateBuilder stageTemplate) {
    m_stageContainers.push_back(StageContainer{std::move(clientID), std::move(stageTemplate)});
}

const TemplateBuilder* DataStore::GetStageFromID(std::string_view clientID) const {
    // The pointer returned aims into the vector, so a later AddStage can invalidate it.
    for (const StageContainer& container : m_stageContainers) {
        if (container.clientID == clientID) return &container.stageTemplate;
    }
    Log::Info("No StageController found with id: ", clientID);
    return nullptr;
}
