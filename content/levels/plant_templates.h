// Plant templates: the low-poly plants the stages' vegetation spawners scatter. None has a
// collider, so plants never block a soldier or the navigation.
#pragma once
#include <vector>

#include "engine/scene/templates.h"

namespace PlantTemplates {

std::vector<TemplateBuilder> All();   // bush, round tree, pine, flower patch

}  // namespace PlantTemplates
