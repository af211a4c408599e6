// RankingWidget: a leaderboard taken once, when it starts: one cell per ranked player, in rank
// order, stacked by the layout it is given. It does not follow later changes of the ranking.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace QVGameplay {

class RankingWidget final : public Component {
public:
    // cellModel builds an object carrying a RankingCell; layout is the stack's object.
    RankingWidget(TemplateBuilder cellModel, GameObject* layout) : m_cellModel(std::move(cellModel)), m_layout(layout) {}

    void Start() override;

private:
    TemplateBuilder m_cellModel;
    Ref<GameObject> m_layout;
};

}  // namespace QVGameplay
