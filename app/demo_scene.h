// DemoScene: a small stand-in battlefield shown until the game's own content exists: warm ground
// with a sandy path, a blue and a red line of figures with ink-drawn and steel weapons, a little
// castle, a few plants, the sky, and the game's camera. The same scene is built headless, where
// nothing draws it, so both kinds of run behave alike.
#pragma once

class Scene;

void BuildDemoScene(Scene& scene);
