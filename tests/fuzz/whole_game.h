// WholeGame: the game as `strokeforge --headless` starts it, in-process, for the fuzz targets
// that play it: the authored data, the core services with the game's buckets, the start-up's
// managers and screens, the level scene, real physics and navigation, the UI, null audio and a
// null renderer, over a preferences folder of its own. Each instance starts from the same seed
// and a fresh folder (holding only the prefs.json it is given), and leaves nothing behind.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Application;

class WholeGame {
public:
    // prefsText: the prefs.json the start finds, or none for a first run.
    explicit WholeGame(std::optional<std::string_view> prefsText = std::nullopt);
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    Application& App();
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
