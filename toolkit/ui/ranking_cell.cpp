/*
 * Fills one leaderboard row from a player and a zero-based position. The constructor keeps the
 * wired parts and the look, and Init can then be called repeatedly on the same row as the ranking
 * moves. Each part is looked up separately and skipped when it is missing, so a partly wired row
 * still shows the rest.
 */
#include "toolkit/ui/ranking_cell.h"

#include "core/ranked_player.h"
#include "engine/text/number_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace QVGameplay {

// The name's size is read here, before any Init changes it; without a name text it is 0 and goes
// unused.
RankingCell::RankingCell(Wiring wiring, Look look)
    : m_background(wiring.background),
      m_icon(wiring.icon),
      m_nameText(wiring.nameText),
      m_pointsText(wiring.pointsText),
      m_positionText(wiring.positionText),
      m_look(std::move(look)),
      m_nameFontSize(wiring.nameText ? wiring.nameText->FontSize() : 0.0f) {}

void RankingCell::Init(const RankedPlayer& player, int position) {
    const bool local = player.IsLocalPlayer();
    if (Text* name = m_nameText.Get()) {
        name->SetText(player.Name());
        // Shrinks from the authored size, not the current one, so repeated calls do not add up:
        // size 40 with a step of 2 gives 34 at position 3.
        name->SetFontSize(m_nameFontSize - static_cast<float>(position * m_look.fontSizeChangePerPosition));
        if (m_look.colorLocalPlayerDifferent) name->SetColor(local ? m_look.playerTextColor : m_look.otherTextColor);
    }
    if (Text* points = m_pointsText.Get()) {
        points->SetText(NumberFormat::Substitute(m_look.pointsFormat, std::to_string(player.Points())));
    }
    if (Image* background = m_background.Get(); background && m_look.colorLocalPlayerDifferent) {
        background->SetColor(local ? m_look.playerBackgroundColor : m_look.otherBackgroundColor);
    }
    if (Text* positionText = m_positionText.Get()) positionText->SetText(std::to_string(position + 1));
    // Positions 0 to 2 index the array; the range check sends any other, negatives included, to
    // normalColor.
    if (Image* icon = m_icon.Get(); icon && m_look.colorWinningPositions) {
        const Vec4 colours[] = {m_look.firstColor, m_look.secondColor, m_look.thirdColor};
        icon->SetColor(position >= 0 && position < 3 ? colours[position] : m_look.normalColor);
    }
}

}  // namespace QVGameplay
