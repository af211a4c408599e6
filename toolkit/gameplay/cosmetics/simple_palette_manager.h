// SimplePaletteManager: one authored palette per level, repeating through the list. A request
// with no palettes or for a negative level is refused with a logged error and answers null.
#pragma once
#include <vector>

#include "core/singleton_component.h"

namespace QVGameplay {

struct SimplePaletteScriptable {};   // an authored palette asset; its content is the art's

class SimplePaletteManager final : public QVCore::SingletonComponent<SimplePaletteManager> {
public:
    SimplePaletteManager() = default;
    explicit SimplePaletteManager(std::vector<SimplePaletteScriptable> palettes) : m_palettes(std::move(palettes)) {}

    void Init() override {}
    const SimplePaletteScriptable* GetPaletteForLevel(int levelIndex) const;

private:
    std::vector<SimplePaletteScriptable> m_palettes;
};

}  // namespace QVGameplay
