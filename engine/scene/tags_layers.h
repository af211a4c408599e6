// Tags and layers: the project-wide tables of tag names and of the 32 named layers. Game start-up
// registers its own; the physics layer masks and the AI's "Body"/"Weapon" tests read them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Tags {
constexpr std::string_view UNTAGGED = "Untagged";
void Register(std::string_view tag);
bool IsRegistered(std::string_view tag);
}  // namespace Tags

namespace Layers {
constexpr int COUNT = 32;
constexpr int DEFAULT = 0;
// Names a layer slot; an index outside 0-31 or a name already used by another slot is refused.
bool Register(int index, std::string_view name);
int NameToLayer(std::string_view name);           // -1 when no layer has that name
std::string LayerToName(int index);               // "" for an unnamed or invalid index
uint32_t GetMask(std::initializer_list<std::string_view> names);   // unknown names add nothing
constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
constexpr uint32_t ALL = 0xFFFFFFFFu;
}  // namespace Layers
