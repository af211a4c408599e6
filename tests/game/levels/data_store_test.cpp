/*
 * Registers three stage templates, two of them under one id, and tells which one a lookup returned
 * by building it and reading the name of the object.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/levels/data_store.h"

namespace {
TemplateBuilder Named(const std::string& name) {
    return [name](Scene& scene, Transform* parent) { return scene.CreateGameObject(name, parent); };
}
}  // namespace

TEST(DataStore, FindsTemplatesByExactIdentifierFirstOneWinning) {
    Scene scene;
    DataStore* store = scene.CreateGameObject("DataStore")->AddComponent<DataStore>();
    store->AddStage("stage_basic", Named("basic"));
    store->AddStage("stage_castle", Named("castle"));
    // The repeated id must not displace the first entry: had it done so, the lookup below would
    // build "second basic".
    store->AddStage("stage_basic", Named("second basic"));

    const TemplateBuilder* basic = store->GetStageFromID("stage_basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(scene.Instantiate(*basic)->Name(), "basic");

    // Capturing starts after the successful lookup, so the one line counted belongs to the miss.
    LogCapture log;
    EXPECT_EQ(store->GetStageFromID("Stage_Basic"), nullptr) << "the comparison is case-sensitive";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "No StageController found with id: Stage_Basic");
}
