/*
 * Picks a level's palette by wrapping the index round the list.
 */
#include "toolkit/gameplay/cosmetics/simple_palette_manager.h"

#include "engine/base/log.h"

namespace QVGameplay {

const SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int levelIndex) const {
    if (m_palettes.empty() || levelIndex < 0) {
        Log::Error("SimplePaletteManager on \"", GetGameObject().Name(), "\" cannot give a palette for level ",
                   levelIndex, m_palettes.empty() ? ": it has no palettes" : ": the level index is negative");
        return nullptr;
    }
    // With 3 palettes, level 7 gives 7 % 3 = 1, the second one. The check above rules out a modulo
    // by zero.
    return &m_palettes[static_cast<size_t>(levelIndex) % m_palettes.size()];
}

}  // namespace QVGameplay
