// UI frame cost: laying out and building the overlay for a screen of a few dozen elements (a
// panel, captions with outlines, a list of buttons, fills), as the game screen has each frame.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

// Builds the element tree once, under a single canvas root. Nothing is returned, since the scene
// owns what is made and the UI system is handed that same scene.
void BuildScreen(Scene& scene) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Transform* root = &canvas->GetTransform();
    for (int i = 0; i < 4; ++i) {
        Text* caption = UiFactory::CreateText(scene, "Caption", root, "LEVEL 12 - 1,500 coins", FontStyle::Bold,
                                              UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_LIGHT);
        caption->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, 3.0f);
        // The offset grows by 100 with each caption, from -100 for the first to -400 for the
        // fourth, matching the height of 100 so that the rows do not overlap.
        caption->GetComponent<RectTransform>()->Pin({0.5f, 1.0f}, {900, 100}, {0, -100.0f * float(i + 1)});
    }
    RectTransform* list = UiFactory::CreateRect(scene, "List", root);
    list->Stretch(60, 60, 60, 600);
    list->GetGameObject().AddComponent<VerticalLayoutGroup>()->SetSpacing(20);
    // Eight buttons of height 120 with seven gaps of 20 come to 1,100 units.
    for (int i = 0; i < 8; ++i) {
        Button* button = UiFactory::CreateButton(scene, "Button", &list->GetTransform(), "UPGRADE", UiPalette::AFFORDABLE);
        button->GetComponent<RectTransform>()->SetSizeDelta({900, 120});
    }
    Image* fill = UiFactory::CreateImage(scene, "Radial", root, SpriteId::Circle, UiPalette::MAXIMUM);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillAmount(0.6f);
}

// The screen is built before the loop and not changed in it, so an iteration times layout and
// overlay building for a settled tree, without the cost of creating elements.
void BM_UiLayoutAndOverlay(benchmark::State& state) {
    Scene scene;
    UiSystem ui(scene);
    BuildScreen(scene);
    for (auto _ : state) {
        ui.LayoutAndRender();
        benchmark::DoNotOptimize(ui.DrawData().vertices.data());
    }
    // The size of the last overlay built, not a sum over the iterations.
    state.counters["vertices"] = double(ui.DrawData().vertices.size());
}
BENCHMARK(BM_UiLayoutAndOverlay);

// The font is fetched outside the loop, so its lookup is not timed.
void BM_TextLayoutWrapped(benchmark::State& state) {
    const Font& font = Font::Get(FontStyle::Regular);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TextLayout::Layout("Try Drawing A Different Weapon and watch the castle burst", font, 40.0f, 500.0f, true));
    }
}
BENCHMARK(BM_TextLayoutWrapped);

}  // namespace
