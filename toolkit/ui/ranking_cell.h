// RankingCell: one row of a leaderboard: the one-based position, the name, the points and the
// colours. Lower rows get smaller names (the name's size shrinks by a fixed step per position),
// the local player's row can be coloured apart, and the top three badges are tinted gold, silver
// and magenta. Our text has no auto-fit, so the shrink applies to the name's font size itself.
#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Image;
class Text;

namespace QVGameplay {

class RankedPlayer;

// What a cell template points the cell at, and how it colours itself.
struct RankingCellWiring {
    Image* background = nullptr;
    Image* icon = nullptr;
    Text* nameText = nullptr;
    Text* pointsText = nullptr;   // optional
    Text* positionText = nullptr;
};
struct RankingCellLook {
    std::string pointsFormat = "{0}pts";
    int fontSizeChangePerPosition = 0;
    bool colorLocalPlayerDifferent = false;
    Vec4 otherBackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 playerBackgroundColor{0.5f, 0.5f, 0.5f, 1.0f};
    Vec4 otherTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 playerTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool colorWinningPositions = true;
    Vec4 firstColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Vec4 secondColor{0.5f, 0.5f, 0.5f, 1.0f};
    Vec4 thirdColor{1.0f, 0.0f, 1.0f, 1.0f};
    Vec4 normalColor{0.0f, 0.0f, 0.0f, 1.0f};
};

class RankingCell final : public Component {
public:
    using Wiring = RankingCellWiring;
    using Look = RankingCellLook;

    explicit RankingCell(Wiring wiring = {}, Look look = {});

    // position is zero-based.
    void Init(const RankedPlayer& player, int position);

private:
    Ref<Image> m_background;
    Ref<Image> m_icon;
    Ref<Text> m_nameText;
    Ref<Text> m_pointsText;
    Ref<Text> m_positionText;
    Look m_look;
    float m_nameFontSize = 0.0f;   // the authored size, for position 0
};

}  // namespace QVGameplay
