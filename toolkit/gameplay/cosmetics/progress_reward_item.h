// ProgressRewardItem: the prize box's item card: the next item to win, its picture, and how far
// it has filled, as a percentage text and two fills (a bar that grows and a cover over the
// picture that shrinks). An item found already full when the card opens was declined earlier:
// it is skipped and the next one shown. With no next item the card refuses to show anything and
// says so, rather than reading the progress of an item that is not there.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/gameplay/cosmetics/cosmetic_data.h"

class Image;
class Text;

namespace QVGameplay {

class ProgressRewardItem final : public Component {
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;

    struct Parts {
        Image* displayImage = nullptr;
        Image* fillImageDisplay = nullptr;
        Image* fillImageBar = nullptr;   // optional
        Text* progressDisplayText = nullptr;
        std::string percentageFormat = "{0}%";
    };

    explicit ProgressRewardItem(const Parts& parts);

    // False (logged, naming the object) when the cosmetic system has no next item to show. The
    // pop-up that owns the card needs no link back from it while no fill animation calls it.
    bool Config(int levelForOverride);
    bool GetUnlockData();
    void UpdateDisplay(float newPercentage);

    const CosmeticData& Item() const { return m_cosmeticData; }
    float CurrentProgress() const { return m_currentProgress; }

private:
    Ref<Image> m_displayImage;
    Ref<Image> m_fillImageDisplay;
    Ref<Image> m_fillImageBar;
    Ref<Text> m_progressDisplayText;
    std::string m_percentageFormat;
    CosmeticData m_cosmeticData;
    float m_currentProgress = 0.0f;
    int m_levelForOverride = 0;
};

}  // namespace QVGameplay
