/*
 * Maps paths to builder functions in one table, made on first use, that Register fills and the
 * other functions read.
 */
#include "engine/scene/templates.h"

#include <map>

namespace {
std::map<std::string, TemplateBuilder, std::less<>>& Table() {
    static std::map<std::string, TemplateBuilder, std::less<>> s_table;
    return s_table;
}
}  // namespace

namespace Templates {

void Register(std::string_view path, TemplateBuilder builder) { Table()[std::string(path)] = std::move(builder); }

bool Exists(std::string_view path) { return Table().find(path) != Table().end(); }

const TemplateBuilder* Find(std::string_view path) {
    auto it = Table().find(path);
    // The pointer survives the registering of other paths, since map nodes do not move;
    // registering this path again changes the builder it points to.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, builder] : Table()) paths.push_back(path);
    return paths;
}

}  // namespace Templates
