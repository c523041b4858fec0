// listen S: run round(S * 60) frames at the pace of the clock on the wall,
// one frame per 1/60 s, so what the sound device plays lines up with the
// script (a capture of the sound can be cut by the script's seconds).
// volume BUS PERCENT: set a mix bus's saved volume (master, engine, effects,
// music). print sounds: the game sounds started since the last print,
// oldest first, separated by spaces ("<none>" when none).
#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "app/automation/script_error.h"
#include "app/automation/script_numbers.h"
#include "app/automation/standard_commands.h"
#include "engine/graphics/audio_buses.h"
#include "engine/graphics/sound_cues.h"

namespace redline::app {
namespace {

ScriptAction ListenAction(std::int64_t frames) {
  return [frames](ScriptContext& context) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kScriptFrameSeconds));
    auto due = Clock::now();
    for (std::int64_t i = 0; i < frames; ++i) {
      context.RunFrames(1);
      due += frame;
      std::this_thread::sleep_until(due);
    }
  };
}

AudioBus ParseBus(const std::string& word) {
  if (const std::optional<AudioBus> bus = AudioBusNamed(word)) return *bus;
  throw ScriptError(fmt::format("no mix bus named \"{}\" (master, engine, effects, music)", QuotedLine(word)));
}

int ParsePercent(const std::string& word) {
  const bool digits = !word.empty() && word.size() <= 3 && word.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoi(word) > 100)
    throw ScriptError(fmt::format("volume \"{}\" is not a whole percent from 0 to 100", QuotedLine(word)));
  return std::stoi(word);
}

}  // namespace

void AddAudioCommands(CommandRegistry& commands) {
  commands.Add("listen", "SECONDS", 1,
               [](const CommandArgs& args) { return ListenAction(ParseSecondsAsFrames(args.words[0])); });
  commands.Add("volume", "BUS PERCENT", 2, [](const CommandArgs& args) -> ScriptAction {
    const AudioBus bus = ParseBus(args.words[0]);
    const int percent = ParsePercent(args.words[1]);
    return [bus, percent](ScriptContext&) { SaveAudioBusVolume(bus, percent); };
  });
  commands.AddQuery("sounds", "", 0, [](ScriptContext&, const std::vector<std::string>&) {
    std::string names;
    for (const std::string& cue : SoundCues::Global().TakeLog()) names += (names.empty() ? "" : " ") + cue;
    return names.empty() ? std::string("<none>") : names;
  });
}

}  // namespace redline::app
