// Presentation: whether this run draws what it plays. A renderer that draws switches it on for
// its lifetime, and with it the particle pool, the view's tremble and slow motion; in a headless
// run it stays off, and whatever only shows (a burst of sparks, a card's entrance beat) is skipped
// rather than paid for unseen.
#pragma once

namespace Presentation {

bool Drawn();
void SetDrawn(bool drawn);

}  // namespace Presentation
