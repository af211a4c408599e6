/*
 * Runs the colour and alpha tweens of RoutineUtils on images, sprites, materials, renderers and a
 * segmented figure, and reads the colours back from the targets. A table pairs a maker for each
 * tween kind with a reader for the same target, so one loop can put them all through the same
 * steps. The tests start routines on the fixture's host and move time on with Frame(). The first
 * step already runs inside StartRoutine, so the number of steps is one ahead of the number of
 * frames.
 */
#include <functional>

#include "engine/render/mesh_renderer.h"
#include "engine/render/segmented_figure.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/toolkit/gameplay/tween_fixture.h"
#include "toolkit/gameplay/routine_utils.h"

using QVGameplay::Colour;
using QVGameplay::RoutineUtils;

namespace {

const Colour FROM{0, 0, 0, 1};
// Red runs from 0 to 1, so its value is the tween's progress. Green ends at 0.5, so it must be
// half of red at each step, which shows that the channels move together.
const Colour TO{1, 0.5f, 0, 1};

// Each colour tween kind on a real target, tweened from FROM to TO over 1 s, read back by red.
struct ColourKind {
    const char* name;
    // Adds or fetches the component the tween needs and returns a routine that is not yet started.
    // The end callback keeps a reference to finished, so that counter must outlive the routine.
    std::function<Routine(GameObject&, int& finished, bool clamp)> make;
    std::function<Colour(GameObject&)> read;
};

// Gives back the object's renderer, or adds one with a newly made material in the FROM colour. A
// new material for each object keeps one case from tinting the next.
MeshRenderer& Renderer(GameObject& o) {
    MeshRenderer* r = o.GetComponent<MeshRenderer>();
    return r ? *r : *o.AddComponent<MeshRenderer>(Material::Make(FROM));
}

const ColourKind COLOUR_KINDS[] = {
    {"LerpImageColour",
     [](GameObject& o, int& done, bool clamp) {
         return RoutineUtils::LerpImageColour(*o.AddComponent<Image>(), FROM, TO, 1.0f, {}, [&done] { ++done; }, clamp);
     },
     [](GameObject& o) { return o.GetComponent<Image>()->Color(); }},
    {"LerpSpriteColour",
     [](GameObject& o, int& done, bool clamp) {
         return RoutineUtils::LerpSpriteColour(*o.AddComponent<SpriteRenderer>(), FROM, TO, 1.0f, {},
                                               [&done] { ++done; }, clamp);
     },
     [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->GetColor(); }},
    {"LerpMaterialColour",
     [](GameObject& o, int& done, bool clamp) {
         // Tweens the material object and not the renderer, while the reader goes through the
         // renderer, so the change has to show up there as well.
         return RoutineUtils::LerpMaterialColour(Renderer(o).SharedMaterial(), FROM, TO, 1.0f, {},
                                                 [&done] { ++done; }, clamp);
     },
     [](GameObject& o) { return o.GetComponent<MeshRenderer>()->CurrentMaterial().color; }},
    {"LerpRendererColour",
     [](GameObject& o, int& done, bool clamp) {
         return RoutineUtils::LerpRendererColour(Renderer(o), FROM, TO, 1.0f, {}, [&done] { ++done; }, clamp);
     },
     [](GameObject& o) { return o.GetComponent<MeshRenderer>()->CurrentMaterial().color; }},
};

}  // namespace

using ColourTweenTest = TweenFixture;

// Steps at 0.25 s: a quarter of the way each frame; the fifth step is past the end (held at the
// end colour when clamping, beyond it when not), and the end step keeps that colour: no snap.
TEST_F(ColourTweenTest, EachTargetTakesTheSteppedColourAndKeepsTheLastOne) {
    // Entry n of red is the value after step n + 1, at 0.25 a step. The fifth step has a progress
    // of 1.25: clamped it gives red 1 and green 0.5, unclamped red 1.25 and green 0.625.
    struct Case { bool clamp; float red[6]; };
    const Case cases[] = {{true, {0.25f, 0.5f, 0.75f, 1, 1, 1}}, {false, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.25f}}};
    for (const ColourKind& kind : COLOUR_KINDS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + (c.clamp ? " clamped" : " unclamped"));
            GameObject* target = scene.CreateGameObject("target");
            int finished = 0;
            host->StartRoutine(kind.make(*target, finished, c.clamp));
            for (int run = 0; run < 6; ++run) {
                // Run 0 reads the step that StartRoutine made, so no frame may pass before it.
                if (run > 0) Frame();
                const Colour now = kind.read(*target);
                EXPECT_FLOAT_EQ(now.r, c.red[run]) << "run " << run + 1;
                EXPECT_FLOAT_EQ(now.g, c.red[run] * 0.5f) << "run " << run + 1;
                // The callback belongs to the sixth run, one after the step that went past the
                // end.
                EXPECT_EQ(finished, run == 5 ? 1 : 0) << "run " << run + 1;
            }
        }
    }
}

TEST_F(ColourTweenTest, RendererTweensTintOnlyTheirOwnCopyOfASharedMaterial) {
    const MaterialPtr shared = Material::Make(FROM);
    MeshRenderer* tweened = scene.CreateGameObject("a")->AddComponent<MeshRenderer>(shared);
    MeshRenderer* other = scene.CreateGameObject("b")->AddComponent<MeshRenderer>(shared);
    host->StartRoutine(RoutineUtils::LerpRendererColour(*tweened, FROM, TO, 0.5f));
    // The cast picks the LerpAlpha overload for a MaterialHolder. FROM and TO both have alpha 1,
    // so the final alpha of 0 can only come from this fade and not from the colour tween beside
    // it.
    host->StartRoutine(RoutineUtils::LerpAlpha(static_cast<MaterialHolder&>(*tweened), 1.0f, 0.0f, 0.5f));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FLOAT_EQ(tweened->CurrentMaterial().color.a, 0.0f);
    EXPECT_EQ(other->CurrentMaterial().color, FROM);
    // Checks the shared material itself as well as the other renderer's view of it.
    EXPECT_EQ(shared->color, FROM);
}

// Alpha fades keep the colour the target had when the fade was made.
TEST_F(ColourTweenTest, AlphaFadesKeepTheTargetsColourAndMoveOnlyAlpha) {
    const Colour teal{0, 0.5f, 0.5f, 1};
    Image* image = scene.CreateGameObject("image")->AddComponent<Image>();
    image->SetColor(teal);
    SpriteRenderer* sprite = scene.CreateGameObject("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetColor(teal);
    const MaterialPtr material = Material::Make(teal);
    host->StartRoutine(RoutineUtils::LerpAlpha(*image, 1.0f, 0.0f, 1.0f));
    host->StartRoutine(RoutineUtils::LerpAlpha(*sprite, 1.0f, 0.0f, 1.0f));
    host->StartRoutine(RoutineUtils::LerpAlpha(material, 1.0f, 0.0f, 1.0f));
    image->SetColor(Colour(1, 0, 0, 1));   // changed after the fade was made: the fade wins
    // This is the second step, as the first ran at the start: progress 0.5 takes alpha from 1 to
    // 0.5.
    Frame();
    for (const Colour& c : {image->Color(), sprite->GetColor(), material->color}) {
        EXPECT_FLOAT_EQ(c.a, 0.5f);
        // Zero red on the image shows that the fade wrote teal back over the red set after it was
        // made.
        EXPECT_FLOAT_EQ(c.r, 0.0f);
        EXPECT_FLOAT_EQ(c.g, 0.5f);
    }
}

TEST_F(ColourTweenTest, ATweenOfADestroyedImageStopsWritingAndNeverCallsBack) {
    GameObject* panel = scene.CreateGameObject("panel");
    int finished = 0;
    host->StartRoutine(RoutineUtils::LerpImageColour(*panel->AddComponent<Image>(), FROM, TO, 1.0f, {},
                                                     [&finished] { ++finished; }));
    scene.Destroy(panel);
    // An undisturbed tween would call back on the fifth frame, so eight frames would also reveal a
    // late callback.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(finished, 0);
}

// Each step blends from what the last one left: at a quarter, a half, three quarters and one,
// the body moves 1/4, then 1/2 of the rest, ..., lands on the end and stays for the step past it.
TEST_F(ColourTweenTest, FigureMaterialStepsFromWhereItIsAndLandsOnTheEndMaterial) {
    GameObject* soldier = scene.CreateGameObject("soldier");
    const SegmentedFigure figure = BuildSegmentedFigure(*soldier, FigureStyle{FROM, FROM});
    const Material end = *Material::Make(Colour(1, 1, 1, 1), false);
    std::vector<float> seen;
    int finished = 0;
    // The end callback adds 1 for the right colour and 100 for a wrong one, so a total of 1 proves
    // both that it ran once and what it was given.
    host->StartRoutine(RoutineUtils::LerpSkinnedMeshMaterial(
        figure, end, 1.0f, [&seen](const Material& m) { seen.push_back(m.color.r); }, {},
        [&finished, &end](const Material& m) { finished += m.color == end.color ? 1 : 100; }));
    for (int i = 0; i < 5; ++i) Frame();
    // Red starts at 0. The steps give 0.25, then 0.25 + 0.5 * 0.75 = 0.625, then 0.625 + 0.75 *
    // 0.375 = 0.90625, then 1. A blend from the starting colour would give 0.5 at the second step.
    const std::vector<float> expected = {0.25f, 0.625f, 0.90625f, 1.0f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "step " << i;
    EXPECT_EQ(finished, 1);
    for (MeshRenderer* part : figure.bodyRenderers) {
        EXPECT_EQ(part->CurrentMaterial().color, end.color);
        EXPECT_FALSE(part->CurrentMaterial().lit);
    }
    const MeshRenderer* face = soldier->GetTransform().Find("Body/Head/Face")->GetGameObject().GetComponent<MeshRenderer>();
    EXPECT_NE(face->CurrentMaterial().color, end.color) << "only the body-coloured parts change";
}
