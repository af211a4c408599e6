/*
 * Keeps the tag set and the layer names in function-local statics, so they exist with their
 * built-in entries from the first call, even one made while other statics are being set up. A tag
 * is only a member of a set, while a layer is a slot whose index becomes a mask bit.
 */
#include "engine/scene/tags_layers.h"

#include <array>
#include <set>

#include "engine/base/log.h"

namespace {

std::set<std::string, std::less<>>& TagTable() {
    static std::set<std::string, std::less<>> s_tags{"Untagged", "MainCamera"};
    return s_tags;
}

std::array<std::string, Layers::COUNT>& LayerTable() {
    static std::array<std::string, Layers::COUNT> s_layers = [] {
        std::array<std::string, Layers::COUNT> names{};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        return names;
    }();
    return s_layers;
}

}  // namespace

namespace Tags {

void Register(std::string_view tag) {
    if (!tag.empty()) TagTable().emplace(tag);
}

bool IsRegistered(std::string_view tag) { return TagTable().contains(tag); }

}  // namespace Tags

namespace Layers {

bool Register(int index, std::string_view name) {
    if (index < 0 || index >= COUNT || name.empty()) {
        Log::Error("layer ", index, " \"", name, "\" cannot be registered: the index must be 0-31 and the name not empty");
        return false;
    }
    const int existing = NameToLayer(name);
    // Names stay unique so that NameToLayer has one answer: "UI" is refused for slot 8 but
    // accepted again for 5. A new name for a used slot replaces the old one.
    if (existing >= 0 && existing != index) {
        Log::Error("layer name \"", name, "\" is already layer ", existing);
        return false;
    }
    LayerTable()[index] = std::string(name);
    return true;
}

int NameToLayer(std::string_view name) {
    const auto& table = LayerTable();
    for (int i = 0; i < COUNT; ++i) {
        // Unnamed slots are skipped, or an empty name would match slot 3.
        if (!table[i].empty() && table[i] == name) return i;
    }
    return -1;
}

std::string LayerToName(int index) { return index >= 0 && index < COUNT ? LayerTable()[index] : std::string(); }

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // "Water" and "UI" give bits 4 and 5, so 0x30; an unknown name comes back as -1, which MaskOf
    // turns into 0.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace Layers
