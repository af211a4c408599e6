// The save store's costs: a typed read and a typed write (memory only), and a full save of every
// bucket (encode, gzip, Base64, the preferences file written, flushed and renamed) with its p50
// and p99 over many saves. The buckets hold what a long-played game holds: every key the game
// registers, with upgrade sub-keys and cosmetic lists. Run: build/release/bench/sf_bench_save
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/save/save_data_manager.h"
#include "engine/device/prefs_store.h"

namespace {

using QVCore::BucketBase;
using QVCore::SaveDataManager;

constexpr const char* GAME_KEYS[] = {
    "simple_bank_money", "progress_manager_level", "progress_manager_stage", "upgrade_manager_upgrade",
    "while_away_time_stamp", "upgrade_purchased", "upgrade_unafford_cost", "unlocked_items", "skipped_items",
    "current_cosmetic", "prize_box_keys", "prize_box_current_index", "progress_reward_current_progress",
    "seen_cosmetics", "double_button_ignore_count", "visits_to_prize_box_screen", "cosmetic_unlock_index",
    "visits_to_prize_box_screen_no_cosmetic", "upgrade_afford_cost", "previous_power",
    "num_times_failed_without_success", "global_damage_multiplier", "global_health_multiplier", "ftue_finished",
    "death_ftue_finished"};
constexpr const char* UPGRADES[] = {"army_size", "power", "offline_earnings"};

class BenchBucket final : public BucketBase {
public:
    void AddKeys(QVCore::KeyBucketMap& keyBucketDict) override {
        for (const char* key : GAME_KEYS) Register(keyBucketDict, key);
    }
    std::string GetBucketKey() const override { return "BUCKET_GAMEPLAYSUBMODULE"; }
};

class BenchBuckets final : public SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BenchBucket>());
    }
};

struct Fixture {
    // On the build's own disk rather than /tmp, which may be memory and make fsync free.
    std::filesystem::path dir = std::filesystem::current_path() / "sf-bench-save";
    std::unique_ptr<PrefsStore> prefs;
    BenchBuckets buckets;
    std::unique_ptr<SaveDataManager> store;

    Fixture() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = std::make_unique<PrefsStore>(dir.string());
        store = std::make_unique<SaveDataManager>(*prefs, "0.1.0");
        store->Initialise(&buckets);
        store->SetLongInternal("simple_bank_money", "", 123456789012);
        store->SetIntInternal("progress_manager_level", "", 42);
        store->SetIntInternal("while_away_time_stamp", "", 1766470000);
        store->SetFloatInternal("global_damage_multiplier", "1", 0.35f);
        store->SetFloatInternal("global_health_multiplier", "1", 0.4f);
        for (const char* upgrade : UPGRADES) {
            store->SetIntInternal("upgrade_manager_upgrade", upgrade, 17);
            store->SetBoolInternal("upgrade_purchased", upgrade, true);
            store->SetIntInternal("upgrade_afford_cost", upgrade, 3);
        }
        std::vector<std::string> cosmetics;
        for (int i = 0; i < 40; ++i) cosmetics.push_back("cosmetic_item_" + std::to_string(i));
        store->SetListInternal("unlocked_items", "hats", cosmetics);
        store->SetListInternal("seen_cosmetics", "hats", cosmetics);
        store->SetBoolInternal("MUSIC_ENABLED", "", true);
        store->SetBoolInternal("haptic_enabled", "", true);
    }
    ~Fixture() {
        store.reset();
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_TypedRead(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.store->GetIntInternal("upgrade_manager_upgrade", "power", 0));
}
BENCHMARK(BM_TypedRead);

void BM_TypedWrite(benchmark::State& state) {
    Fixture f;
    int32_t value = 0;
    for (auto _ : state) f.store->SetIntInternal("upgrade_manager_upgrade", "power", ++value);
}
BENCHMARK(BM_TypedWrite);

// The part of a save that is only computing: each bucket's table to JSON, gzip and Base64.
void BM_EncodeAllBuckets(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        for (const auto& bucket : f.store->Buckets()) benchmark::DoNotOptimize(bucket->BuildCompressedData("0.1.0"));
    }
}
BENCHMARK(BM_EncodeAllBuckets)->Unit(benchmark::kMicrosecond);

// A save of every bucket: on the game thread alone (the writer thread does the disk work
// meanwhile) or until the file is on the disk, as the driver's save command waits.
void BM_FullSaveOfAllBuckets(benchmark::State& state, bool untilOnDisk) {
    Fixture f;
    std::vector<double> micros;
    int32_t value = 0;
    for (auto _ : state) {
        // Every bucket changed, so the save writes them all.
        f.store->SetIntInternal("upgrade_manager_upgrade", "power", ++value);
        f.store->SetBoolInternal("MUSIC_ENABLED", "", value % 2 == 0);
        f.store->SetBoolInternal("haptic_enabled", "", value % 2 == 0);
        const auto begin = std::chrono::steady_clock::now();
        f.store->Save();
        if (untilOnDisk) f.prefs->WaitForWrites();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    f.prefs->WaitForWrites();
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(f.dir / "prefs.json"));
}
BENCHMARK_CAPTURE(BM_FullSaveOfAllBuckets, game_thread, false)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_CAPTURE(BM_FullSaveOfAllBuckets, until_on_disk, true)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
