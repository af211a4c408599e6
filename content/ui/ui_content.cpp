#include "content/ui/ui_content.h"

#include "engine/scene/templates.h"
#include "toolkit/ui/pop_up_settings.h"

namespace UiContent {

void RegisterTemplates() { Templates::Register(QVUserInterface::PopUpSettings::TEMPLATE_PATH, BuildPopUpSettings); }

}  // namespace UiContent
