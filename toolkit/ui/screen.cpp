#include "toolkit/ui/screen.h"

#include "toolkit/ui/screen_manager.h"

namespace QVUserInterface {

void Screen::OnBackPressed() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
}

// The base pop, not an override of the back control: the two controls are separate slots.
void Screen::OnBlackClicked() { Screen::OnBackPressed(); }

}  // namespace QVUserInterface
