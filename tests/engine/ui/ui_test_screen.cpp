/*
 * Builds a canvas of sample widgets in code and registers the builder as a template under PATH.
 * Register has to run before the screen is requested by that path. Build lays out the widgets
 * first, then connects three buttons to click handlers. The handlers share one set of counters,
 * and the two that change the coins redraw through a common function.
 */
#include "tests/engine/ui/ui_test_screen.h"

#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/text/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

struct Counters {
    int64_t coins = 0;
    int quiet = 0;
};

GameObject* Build(Scene& scene, Transform* parent) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "UiTestScreen", parent);
    Transform* root = &canvas->GetTransform();
    // Each call to Build makes its own counters, so two screens never share a count. The click
    // handlers hold copies of this pointer, which keeps the counters alive after Build returns.
    auto counters = std::make_shared<Counters>();

    Image* panel = UiFactory::CreateImage(scene, "Panel", root, SpriteId::RoundedRect, UiPalette::PANEL);
    panel->GetComponent<RectTransform>()->Stretch(60, 300, 60, 300);
    Transform* p = &panel->GetTransform();

    Text* title = UiFactory::CreateText(scene, "Title", p, "UI TEST", FontStyle::Bold, UiPalette::LEVEL_CAPTION_SIZE,
                                        UiPalette::TEXT_DARK);
    title->GetComponent<RectTransform>()->Pin({0.5f, 1.0f}, {900, 100}, {0, -40});
    Text* coins = UiFactory::CreateText(scene, "CoinsText", p, "0", FontStyle::Bold, UiPalette::COIN_COUNTER_SIZE,
                                        UiPalette::TEXT_LIGHT);
    coins->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    coins->GetComponent<RectTransform>()->Pin({0.5f, 1.0f}, {900, 80}, {0, -160});
    Image* coinIcon = UiFactory::CreateImage(scene, "CoinIcon", p, SpriteId::Coin, Vec4(1.0f));
    coinIcon->GetComponent<RectTransform>()->Pin({0.0f, 1.0f}, {80, 80}, {40, -160});
    coinIcon->SetRaycastTarget(false);

    Image* bar = UiFactory::CreateImage(scene, "Bar", p, SpriteId::White, UiPalette::AFFORDABLE);
    bar->SetType(Image::Type::Filled);
    // Both fills start empty and the caption starts at "0" to match zero coins, because nothing
    // calls show until a coin button is clicked.
    bar->SetFillAmount(0.0f);
    bar->GetComponent<RectTransform>()->Pin({0.5f, 1.0f}, {800, 40}, {0, -260});
    Image* radial = UiFactory::CreateImage(scene, "Radial", p, SpriteId::Circle, UiPalette::MAXIMUM);
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillAmount(0.0f);
    radial->GetComponent<RectTransform>()->Pin({1.0f, 1.0f}, {120, 120}, {-40, -150});

    RectTransform* list = UiFactory::CreateRect(scene, "List", p);
    list->Stretch(60, 60, 60, 340);
    auto* layout = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetPadding({0, 0, 0, 0});
    layout->SetControlChildWidth(true);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    Transform* l = &list->GetTransform();

    auto makeButton = [&](const char* name, const char* caption, Vec4 color) {
        Button* button = UiFactory::CreateButton(scene, name, l, caption, color);
        // The width stays 0 here because the list's layout controls the width of its children;
        // only the height of 140 is chosen per button.
        button->GetComponent<RectTransform>()->SetSizeDelta({0, 140});
        return button;
    };
    Button* add = makeButton("AddButton", "ADD 250", UiPalette::AFFORDABLE);
    Button* reset = makeButton("ResetButton", "RESET", UiPalette::FRIENDLY);
    Button* quiet = makeButton("QuietButton", "QUIET", UiPalette::UNAFFORDABLE);
    quiet->GetGameObject().SetTag(Selectable::DONT_TRIGGER_AUTO_SOUND_TAG);
    Button* disabled = makeButton("DisabledButton", "LOCKED", UiPalette::UNAFFORDABLE);
    disabled->SetInteractable(false);
    Button* hidden = makeButton("HiddenButton", "HIDDEN", UiPalette::ENEMY);
    hidden->GetGameObject().SetActive(false);

    // The handlers outlive this function, so they keep Refs and test each one before use instead
    // of holding raw widget pointers.
    const Ref<Text> coinsRef(coins);
    const Ref<Image> barRef(bar), radialRef(radial);
    const auto show = [counters, coinsRef, barRef, radialRef] {
        if (coinsRef) coinsRef->SetText(NumberFormat::Grouped(counters->coins));
        // The radial share wraps at 1250 coins while the bar's amount does not. Five presses give
        // 1250 coins: the bar gets 1.0 and the radial 0. A sixth gives 1500: the bar gets 1.2 and
        // the radial 0.2.
        const float share = float(counters->coins % 1250) / 1250.0f;
        if (barRef) barRef->SetFillAmount(float(counters->coins) / 1250.0f);
        if (radialRef) radialRef->SetFillAmount(share);
    };
    // The count must change before show runs, since show reads it.
    add->OnClick().Connect([counters, show] {
        counters->coins += 250;
        show();
    });
    reset->OnClick().Connect([counters, show] {
        counters->coins = 0;
        show();
    });
    const Ref<Text> titleRef(title);
    // This count is separate from the coins: ResetButton leaves both it and the title as they are.
    quiet->OnClick().Connect([counters, titleRef] {
        ++counters->quiet;
        if (titleRef) titleRef->SetText(NumberFormat::Format("QUIET {0}", {counters->quiet}));
    });
    return &canvas->GetGameObject();
}

}  // namespace

namespace UiTestScreen {
void Register() {
    // The tags are registered before the template, so they exist by the time Build tags the quiet
    // button.
    Selectable::RegisterTags();
    Templates::Register(PATH, Build);
}
}  // namespace UiTestScreen
