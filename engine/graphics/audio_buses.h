#pragma once
// The mix buses the sound is summed on, each with a volume saved in the
// store as a whole percent (0..100, 100 when unset) under VOLUME_<BUS>.
// The sound toggle mutes the master bus through the engine's audio pause.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace redline {

enum class AudioBus { Master, Engine, Effects, Music };
inline constexpr std::array<AudioBus, 4> kAudioBuses{AudioBus::Master, AudioBus::Engine, AudioBus::Effects,
                                                     AudioBus::Music};
inline constexpr int kFullAudioBusVolume = 100;

std::string_view AudioBusName(AudioBus bus);  // "master", "engine", "effects", "music"
std::optional<AudioBus> AudioBusNamed(std::string_view name);
std::string_view AudioBusVolumeKey(AudioBus bus);  // "VOLUME_MASTER", ...

// The saved volume in percent; a saved value out of range reads as the
// nearest in range, and without a store every bus is at full volume.
int SavedAudioBusVolume(AudioBus bus);
// Saves `percent` (clamped to 0..100); throws std::logic_error without a store.
void SaveAudioBusVolume(AudioBus bus, int percent);
// Grows at every save, so a reader may keep the volumes until it changes.
std::uint64_t AudioBusVolumeGeneration();

}  // namespace redline
