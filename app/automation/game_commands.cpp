// print money -> "money = N": the wallet's balance in memory (what the money
// label shows), which may be ahead of the saved MONEY until the next save.
#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "engine/runtime/engine.h"
#include "game/world/money_manager.h"

namespace redline::app {

void AddGameCommands(CommandRegistry& commands) {
  commands.AddQuery("money", "", 0, [](ScriptContext& context, const std::vector<std::string>&) {
    Engine& engine = context.engine();
    MoneyManager* wallet = engine.HasScene() ? engine.scene().FindComponent<MoneyManager>(true) : nullptr;
    if (wallet == nullptr) throw ScriptError("the current scene has no wallet");
    return std::to_string(wallet->money);
  });
}

}  // namespace redline::app
