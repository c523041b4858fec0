// print store KEY -> "store KEY = VALUE" (or "<unset>"), expect store KEY = VALUE.
// Values come from the installed PreferenceStore in their printed form.
#include "app/automation/standard_commands.h"
#include "engine/store/preference_store.h"

namespace redline::app {

inline constexpr const char* kUnsetValue = "<unset>";

void AddStoreCommands(CommandRegistry& commands) {
  commands.AddQuery("store", "KEY", 1, [](ScriptContext&, const std::vector<std::string>& args) {
    return PreferenceStore::Instance().Describe(args[0]).value_or(kUnsetValue);
  });
}

}  // namespace redline::app
