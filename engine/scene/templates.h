// Templates: everything the game instantiates by resource path ("Prefabs/Screens/GameScreen"). A
// template is a builder function that makes a fresh object tree each time, so two clones never
// share state. While a builder runs, the new objects' Awake and OnEnable wait until the whole tree
// is built, so a component's Awake can find its siblings and children.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Scene;
class Transform;

using TemplateBuilder = std::function<GameObject*(Scene& scene, Transform* parent)>;

namespace Templates {
void Register(std::string_view path, TemplateBuilder builder);   // replaces an earlier one
bool Exists(std::string_view path);
const TemplateBuilder* Find(std::string_view path);
std::vector<std::string> Paths();
}  // namespace Templates
