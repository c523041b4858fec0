/*
 * Maps each mix bus to its name and preference key through one constant table, and reads and
 * writes the volumes through the preference store. Volumes are clamped both on load and on save,
 * so a stored 130 reads as 100. Saving also advances a counter that readers can poll.
 */
#include "engine/graphics/audio_buses.h"

#include <algorithm>
#include <atomic>

#include "engine/store/preference_store.h"

namespace redline {
namespace {

struct BusEntry {
  AudioBus bus;
  std::string_view name;
  std::string_view key;
};
// Rows must follow the enum's order, since EntryOf indexes by enum value: Effects is 2, the third
// row.
constexpr std::array<BusEntry, 4> kEntries{{
    {AudioBus::Master, "master", "VOLUME_MASTER"},
    {AudioBus::Engine, "engine", "VOLUME_ENGINE"},
    {AudioBus::Effects, "effects", "VOLUME_EFFECTS"},
    {AudioBus::Music, "music", "VOLUME_MUSIC"},
}};
// Starts at 1, so a reader that begins with 0 sees a change at once.
std::atomic<std::uint64_t> generation{1};

const BusEntry& EntryOf(AudioBus bus) {
  return kEntries[static_cast<std::size_t>(bus)];
}

}  // namespace

std::string_view AudioBusName(AudioBus bus) {
  return EntryOf(bus).name;
}

std::optional<AudioBus> AudioBusNamed(std::string_view name) {
  for (const BusEntry& entry : kEntries)
    if (entry.name == name) return entry.bus;
  return std::nullopt;
}

std::string_view AudioBusVolumeKey(AudioBus bus) {
  return EntryOf(bus).key;
}

int SavedAudioBusVolume(AudioBus bus) {
  if (!PreferenceStore::HasInstance()) return kFullAudioBusVolume;
  const int saved = PreferenceStore::Instance().GetInt(AudioBusVolumeKey(bus), kFullAudioBusVolume);
  return std::clamp(saved, 0, kFullAudioBusVolume);
}

void SaveAudioBusVolume(AudioBus bus, int percent) {
  PreferenceStore::Instance().SetInt(AudioBusVolumeKey(bus), std::clamp(percent, 0, kFullAudioBusVolume));
  // Comes after the write, so a save that throws leaves the counter unchanged.
  ++generation;
}

std::uint64_t AudioBusVolumeGeneration() {
  return generation.load();
}

}  // namespace redline
