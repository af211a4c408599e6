// Stage templates: the stretches of ground a level is made of, each 30 deep from its origin, with
// the friendly line's origin, a group of 14 enemy spawn points (a front row of seven from left to
// right, then a back row), the safe line, walkable ground baked for navigation once per template,
// and vegetation spawners on both verges. "stage_basic" is open grass with a sandy path,
// "stage_bridge" a river crossed by one bridge, "stage_forest" a wood with tree clumps in the
// middle, and "stage_castle" the plaza where the level's castle stands.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/templates.h"

class DataStore;

namespace StageTemplates {

constexpr const char* BASIC = "stage_basic";
constexpr const char* BRIDGE = "stage_bridge";
constexpr const char* FOREST = "stage_forest";
constexpr const char* CASTLE = "stage_castle";

constexpr float FRIENDLY_LINE_Z = 4.0f;
constexpr float SAFE_LINE_Z = 9.0f;
constexpr float FRONT_ROW_Z = 13.0f;
constexpr float BACK_ROW_Z = 16.0f;
constexpr float CASTLE_Z = 17.0f;

std::vector<std::string> Identifiers();
TemplateBuilder Builder(const std::string& identifier);   // empty for an unknown one
void RegisterAll(DataStore& store);

}  // namespace StageTemplates
