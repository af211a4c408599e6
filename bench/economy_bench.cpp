// What the economy and data code costs: the start-up read of every data file, and a bus send
// with as many subscribers as a full battle has (two armies of about a dozen and the managers).
#include <benchmark/benchmark.h>

#include "game/data/authored_data.h"
#include "game/flow/gameplay_events.h"

namespace {

void LoadShippedData(benchmark::State& state) {
    for (auto _ : state) {
        DataResult<AuthoredData> data = LoadAuthoredData(DefaultAssetsFolder());
        if (!data.Ok()) state.SkipWithError(data.error.c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(LoadShippedData)->Unit(benchmark::kMillisecond);

struct Soldier {
    int calls = 0;
    void OnBattleStart() { ++calls; }
};

void SendToSubscribers(benchmark::State& state) {
    std::vector<Soldier> soldiers(static_cast<size_t>(state.range(0)));
    for (Soldier& s : soldiers) GameplayEvents::BattleStartEvent.Subscribe<&Soldier::OnBattleStart>(&s);
    for (auto _ : state) GameplayEvents::SendBattleStartEvent();
    for (Soldier& s : soldiers) GameplayEvents::BattleStartEvent.Unsubscribe<&Soldier::OnBattleStart>(&s);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SendToSubscribers)->Arg(32);

void SubscribeAndUnsubscribe(benchmark::State& state) {
    std::vector<Soldier> soldiers(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (Soldier& s : soldiers) GameplayEvents::BattleStartEvent.Subscribe<&Soldier::OnBattleStart>(&s);
        for (Soldier& s : soldiers) GameplayEvents::BattleStartEvent.Unsubscribe<&Soldier::OnBattleStart>(&s);
    }
}
BENCHMARK(SubscribeAndUnsubscribe)->Arg(32);

}  // namespace
