/*
 * Sends a coin from the world to the counter on the screen and checks that its callback pays once,
 * on arrival, after which the coin is destroyed.
 */
#include <gtest/gtest.h>

#include "content/levels/coin_template.h"
#include "engine/render/camera.h"
#include "game/flow/game_manager.h"
#include "game/levels/world_coin.h"
#include "tests/game/levels/level_flow_fixture.h"

namespace {

WorldCoin* Coin(Scene& scene, std::function<void()> callback) {
    GameObject* clone = scene.Instantiate(CoinTemplate::Build);
    clone->GetTransform().SetParent(&Camera::Main()->GetTransform(), true);
    WorldCoin* coin = clone->GetComponent<WorldCoin>();
    coin->Config({2.0f, 0.0f, 14.0f}, std::move(callback));
    return coin;
}

}  // namespace

TEST_F(LevelFlowFixture, ACoinFliesToTheCounterAndPaysOnceOnArrival) {
    Start(0, 0);
    int paid = 0;
    // The Ref reads as null once the coin is destroyed, so it can be checked after the landing.
    const Ref<WorldCoin> coin = Coin(*scene, [&] { ++paid; });
    const Vec3 landing = GameManager::Instance()->CoinLandArea()->Position();
    const float startDistance = glm::distance(coin->GetTransform().Position(), landing);
    EXPECT_NEAR(glm::distance(coin->GetTransform().Position(), Camera::Main()->GetTransform().Position()), 1.0f, 0.2f)
        << "the coin flies just in front of the camera";
    Frames(10);
    EXPECT_EQ(paid, 0) << "nothing is paid during the flight";
    ASSERT_TRUE(coin);
    EXPECT_LT(glm::distance(coin->GetTransform().Position(), landing), startDistance * 0.5f);
    // 25 frames in all, about 0.42 s: the flight must end after the tenth frame and by the
    // twenty-fifth.
    Frames(15);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(coin, nullptr) << "the coin is gone once it has paid";
    // Further frames would expose a second payment.
    Frames(10);
    EXPECT_EQ(paid, 1);
}

TEST_F(LevelFlowFixture, ACoinWithoutACallbackFliesAndGoesWithoutPaying) {
    Start(0, 0);
    const int64_t before = Money();
    // An empty callback must be skipped on landing, since calling an empty std::function throws.
    const Ref<WorldCoin> coin = Coin(*scene, nullptr);
    Frames(30);
    EXPECT_EQ(coin, nullptr);
    EXPECT_EQ(Money(), before);
}
