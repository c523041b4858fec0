// print active NAME -> "active NAME = true|false" (active in the hierarchy),
// expect active NAME = true|false; print text NAME -> "text NAME = VALUE",
// the label of a UI text or 3D text, line breaks written as \n. NAME must
// name exactly one object of the current scene, inactive ones included.
#include <fmt/format.h>

#include <functional>

#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/ui/text.h"

namespace redline::app {

GameObject& FindNamedObject(Engine& engine, const std::string& name) {
  if (!engine.HasScene()) throw ScriptError("no scene is loaded");
  GameObject* found = nullptr;
  int count = 0;
  std::function<void(GameObject&)> visit = [&](GameObject& object) {
    if (object.name() == name && count++ == 0) found = &object;
    for (const auto& child : object.children()) visit(*child);
  };
  for (const auto& root : engine.scene().roots()) visit(*root);
  if (count == 0) throw ScriptError(fmt::format("no object named \"{}\" in the scene", QuotedLine(name)));
  if (count > 1)
    throw ScriptError(fmt::format("{} objects are named \"{}\"; a script needs one", count, name));
  return *found;
}

void AddSceneCommands(CommandRegistry& commands) {
  commands.AddQuery("active", "NAME", 1, [](ScriptContext& context, const std::vector<std::string>& args) {
    return std::string(FindNamedObject(context.engine(), args[0]).activeInHierarchy() ? "true" : "false");
  });
  commands.AddQuery("text", "NAME", 1, [](ScriptContext& context, const std::vector<std::string>& args) {
    GameObject& object = FindNamedObject(context.engine(), args[0]);
    if (const Text* label = object.GetComponent<Text>()) return label->text;
    if (const TextMesh* label = object.GetComponent<TextMesh>()) return label->text;
    throw ScriptError(fmt::format("\"{}\" has no text", args[0]));
  });
}

}  // namespace redline::app
